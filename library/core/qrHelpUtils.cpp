#include "qrHelpUtils.h"

#include "ShellLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace
{

// The page of the topic inside the help folder, with its anchor; invalid when there is none.
QUrl TopicPage(const QDir& helpFolder, const QString& topic)
{
    const qsizetype hash = topic.indexOf(u'#');
    const QString page = QDir::cleanPath(helpFolder.absoluteFilePath(topic.left(hash)));
    const bool inside = page.startsWith(helpFolder.absolutePath() + u'/');
    if (topic.isEmpty() || !inside || !QFileInfo(page).isFile())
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
    if (!help.isFile())
        return false;
    if (const QUrl page = TopicPage(help.absoluteDir(), topic);
        page.isValid() && ShellLauncher::Current().OpenUrl(page))
        return true;
    return ShellLauncher::Current().OpenUrl(QUrl::fromLocalFile(help.absoluteFilePath()));
}
