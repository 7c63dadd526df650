#pragma once

namespace morvallin::test
{

// Installs default-row sources as the program's registries give them: a lunar and a Gregorian
// calendar, eleven record types named "Kind 1" to "Kind 11", event labels "Event n" and task labels
// "None" and "Custom n" by label type. Removes them again when the object goes.
class TTestDefaultRowSources
{
public:
    TTestDefaultRowSources();
    ~TTestDefaultRowSources();
    TTestDefaultRowSources(const TTestDefaultRowSources&) = delete;
    TTestDefaultRowSources& operator=(const TTestDefaultRowSources&) = delete;
};

} // namespace morvallin::test
