/*
 * Sorts rows in memory through a connection that does not own their source, and appends copies of
 * objects through the base class.
 */
#include "qrDomainDataSetEx.h"

#include "Exception.h"

TDomainDataSetEx::TDomainDataSetEx(
    IDataSetSourcePtr source, const TDomainClass& domainClass, TqrConnectionBase& connection)
    : TDomainDataSet(std::move(source), domainClass)
    , connection_(connection)
{
    QR_ASSERT(!connection_.OwnsSource(Source()));
}

void TDomainDataSetEx::SetSort(const QString& sortText)
{
    if (sortText.compare(sortText_, Qt::CaseInsensitive) == 0)
        return;
    // sortText_ changes only after this succeeds, so a refused text can be tried again.
    connection_.ApplySort(Source(), sortText, false);
    sortText_ = sortText;
}

void TDomainDataSetEx::AppendObject(const TDomainObject& object)
{
    AppendRowOf(object);
}
