#include "SoundPlayer.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

#include <atomic>
#include <memory>

namespace
{

// One effect at a time: a new sound replaces the one still playing, so sounds never pile up.
class MultimediaSoundPlayer : public SoundPlayer
{
public:
    void Play(const QString& fileName) override
    {
        if (!effect_)
            effect_ = std::make_unique<QSoundEffect>();
        effect_->stop();
        effect_->setSource(QUrl::fromLocalFile(fileName));
        effect_->play();
    }

private:
    std::unique_ptr<QSoundEffect> effect_;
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
