#include "ui/messages/AlertSound.h"

#include <QAudioOutput>
#include <QMediaPlayer>

AlertSound::AlertSound(QObject* parent) : QObject(parent) {}

AlertSound::~AlertSound() = default;

void AlertSound::play(const QUrl& url, float volume)
{
    ++m_playCount;
    m_lastUrl = url;
    m_lastVolume = volume;
    if (!url.isValid() || url.isEmpty())
        return;
    // Made on first use: most runs never play a sound.
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
        // An address that cannot be played (or no device) is simply not heard.
        connect(m_player, &QMediaPlayer::errorOccurred, this, [](QMediaPlayer::Error, const QString&) {});
    }
    m_player->stop();
    m_output->setVolume(volume);
    m_player->setSource(url);
    m_player->play();
}

float AlertSound::volumeOf(const QString& itemText)
{
    bool ok = false;
    const double number = itemText.trimmed().toDouble(&ok);
    return ok ? float(number / 100.0) : 0.7f;
}
