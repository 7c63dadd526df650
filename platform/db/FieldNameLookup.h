#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

// Columns found by name lately, by the address of the name's characters, shared by the data sets of
// one structure: most callers ask with the same constant names again and again, which an address
// settles without comparing any names, and a data set made for every new record finds them found
// already. A place holds the name it was found by: while it is shared so, its characters can neither
// go nor change (a constant's never do), so the same address and length are the same name. Each
// address has a set of two places, the latest found first: two names asked for in turn that fall in
// the same set do not keep pushing each other out.
class TFieldNameLookup
{
public:
    // The column found for exactly this name (by address) before, or -1.
    int Find(const QString& name) const
    {
        if (!places_)
            return -1;
        const TPlace* set = &(*places_)[SetStart(name)];
        for (int way = 0; way < 2; ++way) {
            if (set[way].Name.constData() == name.constData() && set[way].Name.size() == name.size())
                return set[way].Column;
        }
        return -1;
    }
    void Remember(const QString& name, int column);

private:
    struct TPlace {
        QString Name;
        int Column = -1;
    };
    static constexpr int kSetBits = 8;

    // The first place of the name's set.
    static std::size_t SetStart(const QString& name)
    {
        // Fibonacci hashing spreads names that lie side by side in memory over the sets.
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name.constData()));
        return 2 * static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ULL) >> (64 - kSetBits));
    }

    // Made when the first name is found: many data sets are never asked for a column by name.
    std::unique_ptr<std::array<TPlace, std::size_t {2} << kSetBits>> places_;
};
