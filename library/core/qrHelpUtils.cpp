#include "qrHelpUtils.h"

#include "ShellLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace
{

// A page the browser may be given: a regular HTML file whose real path, links resolved, lies inside the
// help folder. A language folder is data anyone may add; it must not make F1 run a script, a desktop
// entry or show a file outside the help.
bool IsHelpPage(const QString& helpFolder, const QString& page)
{
    const QFileInfo info(page);
    const QString realPath = info.canonicalFilePath();
    const QString suffix = QFileInfo(realPath).suffix().toLower();
    return info.isFile() && !realPath.isEmpty() && realPath.startsWith(helpFolder + u'/')
        && (suffix == QLatin1String("html") || suffix == QLatin1String("htm"));
}

// The page of the topic inside the help folder, with its anchor; invalid when there is none.
QUrl TopicPage(const QString& helpFolder, const QString& topic)
{
    const qsizetype hash = topic.indexOf(u'#');
    const QString page = QDir(helpFolder).absoluteFilePath(topic.left(hash));
    if (topic.isEmpty() || !IsHelpPage(helpFolder, page))
        return {};
    QUrl url = QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath());
    if (hash >= 0)
        url.setFragment(topic.mid(hash + 1));
    return url;
}

} // namespace

bool THelpUtils::ShowHelpTopic(const QString& helpFile, const QString& topic)
{
    const QFileInfo help(helpFile);
    const QString helpFolder = QFileInfo(help.absolutePath()).canonicalFilePath();
    if (helpFolder.isEmpty() || !IsHelpPage(helpFolder, help.absoluteFilePath()))
        return false;
    if (const QUrl page = TopicPage(helpFolder, topic);
        page.isValid() && ShellLauncher::Current().OpenUrl(page))
        return true;
    return ShellLauncher::Current().OpenUrl(QUrl::fromLocalFile(help.canonicalFilePath()));
}
