#include "main/OptionsOpener.h"

namespace
{

TOptionsOpener& OptionsOpenerInstance()
{
    static TOptionsOpener opener;
    return opener;
}

} // namespace

void SetOptionsOpener(TOptionsOpener opener)
{
    OptionsOpenerInstance() = std::move(opener);
}

bool HasOptionsOpener()
{
    return static_cast<bool>(OptionsOpenerInstance());
}

bool OpenOptions(int pageIndex, QWidget* control)
{
    const TOptionsOpener& opener = OptionsOpenerInstance();
    return opener && opener(pageIndex, control);
}
