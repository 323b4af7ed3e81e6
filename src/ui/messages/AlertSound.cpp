#include "ui/messages/AlertSound.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>

namespace {
std::function<bool()>& outputProbe()
{
    static std::function<bool()> probe;
    return probe;
}

bool outputAvailable()
{
    if (outputProbe())
        return outputProbe()();
    return !QMediaDevices::audioOutputs().isEmpty();
}
} // namespace

AlertSound::AlertSound(QObject* parent) : QObject(parent) {}

void AlertSound::setOutputProbe(std::function<bool()> probe)
{
    outputProbe() = std::move(probe);
}

AlertSound::~AlertSound() = default;

void AlertSound::play(const QUrl& url, float volume)
{
    ++m_playCount;
    m_lastUrl = url;
    m_lastVolume = volume;
    if (!url.isValid() || url.isEmpty())
        return;
    // Made on first use: most runs never play a sound; never without an output to play on.
    if (!m_player) {
        if (!outputAvailable())
            return;
        m_player = new QMediaPlayer(this);
        if (!m_player->isAvailable()) {
            dropPlayer();
            return;
        }
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
        // An address that cannot be played, or a back end that fails, is simply not heard.
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString&) { dropPlayer(); });
    }
    m_player->stop();
    m_output->setVolume(volume);
    m_player->setSource(url);
    m_player->play();
}

void AlertSound::dropPlayer()
{
    // Released from the event loop: the player may be inside its own signal.
    if (m_player) {
        m_player->disconnect(this);
        m_player->deleteLater();
    }
    if (m_output)
        m_output->deleteLater();
    m_player = nullptr;
    m_output = nullptr;
}

float AlertSound::volumeOf(const QString& itemText)
{
    bool ok = false;
    const double number = itemText.trimmed().toDouble(&ok);
    return ok ? float(number / 100.0) : 0.7f;
}
