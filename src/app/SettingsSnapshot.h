#pragma once

// While one lives, the program's settings (TOptions) and the language's local data (TLocal) are read as
// they were when it was taken, without looking at their files on disk for every question: for a run
// that asks the same settings many times, such as an import. Writes made through TOptions are read back
// at once as ever; what another program writes to the files meanwhile is seen once the outermost
// snapshot ends. Snapshots nest; they are made and ended on the main thread.
class TSettingsSnapshot
{
public:
    TSettingsSnapshot();
    ~TSettingsSnapshot();
    TSettingsSnapshot(const TSettingsSnapshot&) = delete;
    TSettingsSnapshot& operator=(const TSettingsSnapshot&) = delete;
};
