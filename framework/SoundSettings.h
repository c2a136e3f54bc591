#pragma once
// Where the two sound switches are restored from at start-up. The game's state store
// implements it over its local settings record; DefaultSoundSettings is what a fresh install
// has (music and effects on).
namespace QuorvelLib {

class SoundSettings {
public:
    virtual ~SoundSettings() = default;
    virtual bool isMusicOn() const = 0;
    virtual bool isSoundOn() const = 0;
};

class DefaultSoundSettings : public SoundSettings {
public:
    bool isMusicOn() const override { return true; }
    bool isSoundOn() const override { return true; }
};

}  // namespace QuorvelLib
