/*
 * Supplies version details for a file by comparing its path with that of the running program. The
 * constructor settles the file name and then fills the fields from the built-in constants, but
 * only on a match; nothing is read from the file itself. The static helpers build a temporary
 * object for a single answer.
 */
#include "qrVersionInfo.h"

#include "qrUtils.h"
#include "qrVersionConstants.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace
{

QString ProgramFile()
{
    return QCoreApplication::applicationFilePath();
}

bool IsProgramFile(const QString& fileName)
{
    const QString program = QFileInfo(ProgramFile()).canonicalFilePath();
    // Canonical paths resolve links and relative parts, so different spellings of one file match.
    // A missing file yields an empty path, which the first test keeps from matching.
    return !program.isEmpty() && QFileInfo(fileName).canonicalFilePath() == program;
}

} // namespace

TqrVersionInfo::TqrVersionInfo(const QString& fileName)
    : fileName_(!fileName.isEmpty() && QFileInfo::exists(fileName) ? fileName : ProgramFile())
{
    ReadVersionInfo();
}

void TqrVersionInfo::ReadVersionInfo()
{
    hasVersionInfo_ = IsProgramFile(fileName_);
    // For another file the texts stay empty and the numbers 0.
    if (!hasVersionInfo_)
        return;
    namespace v = qrVersionConstants;
    const QString version
        = QStringLiteral("%1.%2.%3.%4").arg(v::Major).arg(v::Minor).arg(v::Release).arg(v::Build);
    companyName_ = QString::fromUtf8(v::CompanyName);
    fileDescription_ = QString::fromUtf8(v::FileDescription);
    fileVersion_ = version;
    internalName_ = QString::fromUtf8(v::InternalName);
    legalCopyright_ = QString::fromUtf8(v::LegalCopyright);
    originalFilename_ = QString::fromUtf8(v::OriginalFilename);
    productName_ = QString::fromUtf8(v::ProductName);
    productVersion_ = version;
    fileMajor_ = productMajor_ = v::Major;
    fileMinor_ = productMinor_ = v::Minor;
    fileRelease_ = productRelease_ = v::Release;
    fileBuild_ = productBuild_ = v::Build;
}

QString TqrVersionInfo::GetVersionText() const
{
    return TqrUtils::FormatVersion(fileMajor_, fileMinor_, fileRelease_, fileBuild_);
}

QString TqrVersionInfo::GetProductName(const QString& fileName)
{
    return TqrVersionInfo(fileName).ProductName();
}

int TqrVersionInfo::GetBuildNumber(const QString& fileName)
{
    return TqrVersionInfo(fileName).FileBuild();
}
