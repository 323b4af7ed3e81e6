#pragma once

#include "platform/core/FetchTimeouts.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Downloads of the pictures and the video that a product page names. Only http and https
// addresses are fetched, as given (https stays https, certificates are checked) but for the
// picture host, which is configuration (pictureAddress); pictures follow no redirect, the video
// up to 20.

struct PictureDownloadOptions {
    int parallel = 4; // requests at a time
    int connectTimeoutMs = kPictureDownload.connectMs;
    int readTimeoutMs = kPictureDownload.readMs;
};

// Called on the calling thread as pictures arrive: how many are done of how many.
using PictureProgress = std::function<void(int done, int total)>;

// Fetches and decodes every picture; the list holds one image per address, in order, a null
// image for a picture that failed (refused address, network error, error status, not a picture).
// The workers run on threads of their own; the caller's thread keeps handling its events.
// firstFailure, when given, gets why the first of them (in address order) failed ("" when none).
QList<QImage> DownloadPictures(const QStringList& urls, const PictureProgress& progress = {},
                               const PictureDownloadOptions& options = {}, QString* firstFailure = nullptr);

// What saving a series of pictures gave.
struct PictureSaveResult {
    int saved = 0;
    int failed = 0;  // refused, not downloaded or not a picture: skipped
    QString failure; // why the first of those (in address order) was skipped
    QString error;   // the first file that could not be written
};

// Fetches the pictures and saves each that decodes as the JPEG file of the same index in paths,
// on the workers' threads, so encoding and writing overlap the other downloads.
PictureSaveResult DownloadPicturesToFiles(const QStringList& urls, const QStringList& paths,
                                          const PictureProgress& progress = {},
                                          const PictureDownloadOptions& options = {});

// The headers the picture and video requests send.
QList<QPair<QByteArray, QByteArray>> DownloadHeaders();

// Streams the video at url into path (a temporary file renamed once complete; nothing is left on
// a failure), with the pictures' time-outs. Returns true when written; error, when given, gets why
// it was not.
bool DownloadVideo(const QString& url, const QString& path, QString* error = nullptr);
