#pragma once

#include <QString>

class QUrl;

// Opens web addresses in the user's default browser.
class TMisc {
public:
    // Opens an http or https address through the desktop; any other address is refused with a
    // warning box, and an empty one opens nothing. Nothing of the address ever reaches a shell or
    // a command line.
    static void Open(const QString& URL);

    // The address Open would hand to the desktop; an invalid QUrl when it would refuse it.
    static QUrl webAddress(const QString& URL);

    // Hands a web address or a local file or folder to the desktop; when the desktop opens
    // nothing (no browser, no application for the file), a warning box names what was not opened.
    static bool OpenOrWarn(const QUrl& url);
};
