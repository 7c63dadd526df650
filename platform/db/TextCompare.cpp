#include "TextCompare.h"

int TTextCompare::Compare(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

bool TTextCompare::StartsWith(QStringView text, QStringView prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}
