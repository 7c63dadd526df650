/*
 * Looks up the open file's context at each call, keeping none.
 */
#include "KoDataMapperBase.h"

#include "KoCurrentDBFile.h"

TqrDBContext& TKoDataMapper::GetContext()
{
    TqrDBContext* context = TKoCurrentDBFile::GetContext();
    QR_ASSERT(context != nullptr);
    return *context;
}
