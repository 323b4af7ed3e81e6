#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QAudioOutput;
class QMediaPlayer;

// The messages window's alert sound: plays an address through the system's media player. Where
// there is no audio device, no usable media back end, or the address cannot be played, nothing is
// heard and nothing else happens: playing never blocks and never reports an error to the user.
// The player is made only when the system reports an audio output (a media back end without its
// plugins can fail hard when it builds its pipeline), and a player that reports an error is
// dropped; the next sound makes a new one.
class AlertSound : public QObject {
    Q_OBJECT
public:
    explicit AlertSound(QObject* parent = nullptr);
    ~AlertSound() override;

    // Starts the sound at volume 0.0 to 1.0; a sound still playing is replaced.
    void play(const QUrl& url, float volume);

    // What was asked for, whether or not a device played it.
    int playCount() const { return m_playCount; }
    QUrl lastUrl() const { return m_lastUrl; }
    float lastVolume() const { return m_lastVolume; }

    // Whether a player exists now (made on the first sound that can be heard).
    bool hasPlayer() const { return m_player != nullptr; }

    // Whether the system has an audio output: QMediaDevices by default; tests replace it
    // (an empty function restores the default).
    static void setOutputProbe(std::function<bool()> probe);

    // The volume of a volume box item: its number / 100 ("70" gives 0.7); 0.7 when it is no number.
    static float volumeOf(const QString& itemText);

private:
    void dropPlayer();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    int m_playCount = 0;
    QUrl m_lastUrl;
    float m_lastVolume = 0;
};
