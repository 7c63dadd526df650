/*
 * Fetches a version text from a URL, turns it into named values and release notes, and compares it
 * with the running program. CheckNow drives the path: GetLatestVersionInfo fetches, Parse checks
 * the text, and IsNewerVersion picks the window or box to show. A failed fetch and an unusable
 * text both end in the same exception, so callers handle one kind.
 */
#include "services/qrCheckForSoftUpdates.h"

#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "qrInternetUtils.h"
#include "qrMultiLang.h"
#include "qrVersionInfo.h"
#include "services/qrHasNewSoftVersionPromptFrm.h"

#include <QStringList>

#include <optional>

ECannotGetLatestSoftVerInfoException::ECannotGetLatestSoftVerInfoException()
    : Exception(TqrRSStore::GetInstance()->GetGetSoftUpdatesInfoFailure())
{
}

TLatestSoftVerInfo TLatestSoftVerInfo::Parse(const QString& text)
{
    TLatestSoftVerInfo info;
    // Accepts both LF and CRLF texts by cutting the CR that splitting at LF leaves behind.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    int i = 0;
    for (; i < lines.size() && !lines.at(i).trimmed().isEmpty(); ++i) {
        const QString& line = lines.at(i);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Splits at the first "=", so "a=b=c" gives "a" the value "b=c". Names are stored in lower
        // case, which GetValue matches.
        if (equals > 0)
            info.values_.insert(line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed());
    }
    // The index stands on the blank line, or past the end when there is none, which leaves the
    // notes empty.
    info.releaseNotes_ = lines.mid(i + 1).join(QStringLiteral("\r\n"));
    if (info.GetMajorVer() <= 0 || !info.GetReleaseDate().isValid())
        throw ECannotGetLatestSoftVerInfoException();
    return info;
}

QString TLatestSoftVerInfo::GetValue(const QString& name) const
{
    return values_.value(name.toLower());
}

int TLatestSoftVerInfo::GetInteger(const QString& name, int defaultValue) const
{
    bool ok = false;
    const int value = GetValue(name).toInt(&ok);
    return ok ? value : defaultValue;
}

QDate TLatestSoftVerInfo::GetDate(const QString& name) const
{
    const QString text = GetValue(name);
    if (text.size() != 8)
        return {};
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

bool TLatestSoftVerInfo::IsNewerVersion(int runningMajor, int runningBuild) const
{
    // Major 4 build 10 is newer than major 3 build 900; minor and release numbers play no part.
    if (GetMajorVer() != runningMajor)
        return GetMajorVer() > runningMajor;
    return GetBuildVer() > runningBuild;
}

bool TLatestSoftVerInfo::IsNewerVersion() const
{
    const TqrVersionInfo running;
    return IsNewerVersion(running.FileMajor(), running.FileBuild());
}

TLatestSoftVerInfo TCheckForSoftUpdates::GetLatestVersionInfo(const QString& url)
{
    QString text;
    try {
        text = TInternetUtils::GetURLText(url);
    } catch (const EGetURLException&) {
        throw ECannotGetLatestSoftVerInfoException();
    }
    return TLatestSoftVerInfo::Parse(text);
}

void TCheckForSoftUpdates::CheckNow(const QString& url, QWidget* owner)
{
    // Filled inside the lambda; a failure returns from the catch, so the value is present below
    // it.
    std::optional<TLatestSoftVerInfo> info;
    try {
        TUIUtils::RunWithBusyCursor([&] { info = GetLatestVersionInfo(url); });
    } catch (const Exception& e) {
        TMsgBoxUtils::ShowInformation(e.Message(), owner);
        return;
    }
    if (info->IsNewerVersion())
        THasNewSoftVersionPromptForm::ShowPrompt(*info, owner);
    else
        TMsgBoxUtils::ShowInformation(TqrRSStore::GetInstance()->GetNoNewSoftVersion(), owner);
}
