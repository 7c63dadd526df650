/*
 * Records a found column as the newest in its address's set, pushing out the older of the two
 * names there.
 */
#include "FieldNameLookup.h"

#include <utility>

void TFieldNameLookup::Remember(const QString& name, int column)
{
    if (!places_)
        places_ = std::make_unique<std::array<TPlace, std::size_t {2} << kSetBits>>();
    TPlace* set = &(*places_)[SetStart(name)];
    set[1] = std::move(set[0]);
    set[0] = {name, column};
}
