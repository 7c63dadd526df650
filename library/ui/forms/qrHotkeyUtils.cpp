/*
 * Strips or doubles the "&" markers of a caption.
 */
#include "forms/qrHotkeyUtils.h"

QString THotkeyUtils::RemoveHotkeyMarkers(const QString& caption)
{
    QString result;
    result.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The increment skips the marker and the next character is copied unchecked, so "A&&B"
        // gives "A&B"; a single "&" at the end is dropped.
        if (caption[i] == u'&' && (++i >= caption.size()))
            break;
        result += caption[i];
    }
    return result;
}

QString THotkeyUtils::EscapeHotkeyMarkers(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}
