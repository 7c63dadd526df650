#pragma once

// What the tip-of-the-day window reads and writes of the settings.
class ITipsOptions
{
public:
    virtual int GetCurrTipIndex() const = 0;
    virtual void SetCurrTipIndex(int value) = 0;
    virtual bool GetShowTipsAtStartup() const = 0;
    virtual void SetShowTipsAtStartup(bool value) = 0;

protected:
    ~ITipsOptions() = default;
};
