#include "qrHelpUtils.h"

#include "ShellLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace
{

// The real path (links resolved) of a page the browser may be given: a regular HTML file inside the help
// folder; empty for any other. A language folder is data anyone may add; it must not make F1 run a
// script, a desktop entry or show a file outside the help. The path is resolved once, and the browser is
// given the very path that was checked: a link swapped between two resolutions would pass the check
// with one target and open the other.
QString HelpPage(const QString& helpFolder, const QString& page)
{
    const QFileInfo real(QFileInfo(page).canonicalFilePath());
    const QString suffix = real.suffix().toLower();
    const bool isHelpPage = real.filePath().startsWith(helpFolder + u'/') && real.isFile()
        && (suffix == QLatin1String("html") || suffix == QLatin1String("htm"));
    return isHelpPage ? real.filePath() : QString();
}

// The page of the topic inside the help folder, with its anchor; invalid when there is none.
QUrl TopicPage(const QString& helpFolder, const QString& topic)
{
    const qsizetype hash = topic.indexOf(u'#');
    const QString page = topic.isEmpty()
        ? QString()
        : HelpPage(helpFolder, QDir(helpFolder).absoluteFilePath(topic.left(hash)));
    if (page.isEmpty())
        return {};
    QUrl url = QUrl::fromLocalFile(page);
    if (hash >= 0)
        url.setFragment(topic.mid(hash + 1));
    return url;
}

} // namespace

bool THelpUtils::ShowHelpTopic(const QString& helpFile, const QString& topic)
{
    const QFileInfo help(helpFile);
    const QString helpFolder = QFileInfo(help.absolutePath()).canonicalFilePath();
    const QString startPage
        = helpFolder.isEmpty() ? QString() : HelpPage(helpFolder, help.absoluteFilePath());
    if (startPage.isEmpty())
        return false;
    if (const QUrl page = TopicPage(helpFolder, topic);
        page.isValid() && ShellLauncher::Current().OpenUrl(page))
        return true;
    return ShellLauncher::Current().OpenUrl(QUrl::fromLocalFile(startPage));
}
