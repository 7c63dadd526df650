/*
 * Gets the initials by converting the text to GBK and handing the result to IMCodeToAbbr, with the
 * same flags for every call.
 */
#include "contacts/ChineseAbbrArithmetic.h"

#include "contacts/IMCode.h"

namespace
{
constexpr int kAbbrFlags = imcMarkUnknown | imcKeepAll;
}

QUuid TChineseAbbrArithmetic::ClassGUID()
{
    return QUuid(QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}"));
}

QUuid TChineseAbbrArithmetic::GetGUID() const
{
    return ClassGUID();
}

QString TChineseAbbrArithmetic::GetAbbr(const QString& text) const
{
    return IMCodeToAbbr(ToGbk(text), kAbbrFlags);
}
