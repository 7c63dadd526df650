#include "SoundPlayer.h"

#include <QSoundEffect>
#include <QUrl>

#include <atomic>
#include <memory>

namespace
{

// Sounds asked for while one plays wait for it, so that they are heard one after the other, in order,
// without blocking the window.
class MultimediaSoundPlayer : public SoundPlayer
{
public:
    void Play(const QString& fileName) override
    {
        if (!effect_) {
            effect_ = std::make_unique<QSoundEffect>();
            QObject::connect(effect_.get(), &QSoundEffect::playingChanged, effect_.get(), [this] {
                if (!effect_->isPlaying())
                    PlayNext();
            });
            // A file that cannot be played is skipped.
            QObject::connect(effect_.get(), &QSoundEffect::statusChanged, effect_.get(), [this] {
                if (effect_->status() == QSoundEffect::Error)
                    PlayNext();
            });
        }
        waiting_.append(fileName);
        if (!busy_)
            PlayNext();
    }

private:
    void PlayNext()
    {
        busy_ = !waiting_.isEmpty();
        if (!busy_)
            return;
        effect_->setSource(QUrl::fromLocalFile(waiting_.takeFirst()));
        effect_->play();
    }

    std::unique_ptr<QSoundEffect> effect_;
    QStringList waiting_;
    // A sound is loading or playing.
    bool busy_ = false;
};

std::atomic<SoundPlayer*> installedPlayer {nullptr};

SoundPlayer& MultimediaPlayer()
{
    static MultimediaSoundPlayer player;
    return player;
}

} // namespace

SoundPlayer& SoundPlayer::Current()
{
    SoundPlayer* player = installedPlayer.load();
    return player ? *player : MultimediaPlayer();
}

void SoundPlayer::Install(SoundPlayer* player)
{
    installedPlayer.store(player);
}

RecordingSoundPlayer::RecordingSoundPlayer()
{
    Install(this);
}

RecordingSoundPlayer::~RecordingSoundPlayer()
{
    Install(nullptr);
}

void RecordingSoundPlayer::Play(const QString& fileName)
{
    played.append(fileName);
}
