#include "KoDataMapperBase.h"

#include "KoCurrentDBFile.h"

TqrConnectionBase& TKoDataMapper::GetConnection()
{
    TqrConnectionBase* connection = CurrentConnection();
    QR_ASSERT(connection != nullptr);
    return *connection;
}
