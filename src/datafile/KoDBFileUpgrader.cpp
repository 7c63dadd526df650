#include "KoDBFileUpgrader.h"

#include "AppInfo.h"
#include "KoAccessDBFile.h"
#include "KoMultiLang.h"
#include "qrFormat.h"
#include "qrMultiLang.h"

#include <QFileInfo>

namespace
{

QString FilterOf(const QString& name, const QString& ext)
{
    return Format(TKoRSStore::GetInstance()->GetKoDBFileFilterFmt(), {name, u'*' + ext});
}

} // namespace

QString TKoDBFileUpgrader::FirstFormatExt()
{
    return TKoAccessDBFile().GetDefaultExt();
}

QString TKoDBFileUpgrader::CurrentExt()
{
    return TKoDBFileBase::CreateOfRegisteredClass()->GetDefaultExt();
}

QString TKoDBFileUpgrader::ChangeExt(const QString& fileName, const QString& ext)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return stem + ext;
}

TKoDBFileUpgrader::TFileKind TKoDBFileUpgrader::GetFileKind(const QString& fileName)
{
    return fileName.endsWith(FirstFormatExt(), Qt::CaseInsensitive) ? FirstFormat : CurrentFormat;
}

QString TKoDBFileUpgrader::NormalizeNewFileName(const QString& fileName)
{
    if (QFileInfo::exists(fileName) || GetFileKind(fileName) != FirstFormat)
        return fileName;
    return ChangeExt(fileName, CurrentExt());
}

QString TKoDBFileUpgrader::GetFileMask()
{
    return u'*' + CurrentExt();
}

QString TKoDBFileUpgrader::GetSaveFilter(const TKoDBFileBase& dbFileClass)
{
    return FilterOf(TAppInfo::GetProductName(), dbFileClass.GetDefaultExt());
}

QString TKoDBFileUpgrader::GetFileFilter(bool isSave)
{
    QString filter = FilterOf(TAppInfo::GetProductName(), CurrentExt());
    if (!isSave) {
        const QString firstFormatName = Format(TKoRSStore::GetInstance()->GetProductNameWithVerFmt(),
            {TAppInfo::GetProductName(), QStringLiteral("1.X")});
        filter += u'|' + FilterOf(firstFormatName, FirstFormatExt());
    }
    return filter + u'|' + TqrRSStore::GetInstance()->GetOpenAllFilesDialogFilter();
}
