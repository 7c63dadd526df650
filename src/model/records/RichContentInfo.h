#pragma once

#include "records/InfoObjectBase.h"

#include <QString>

// The brief of a plain text: its first line.
QString ContentBriefOf(const QString& plainText);

// A record whose rich content (C_Content) has a plain-text copy (C_ContentPlainText) and a one-line
// brief (C_ContentBrief) kept beside it for lists and searches. Each companion is cut to its
// column's size, so a long text never fails the save.
class TRichContentInfo : public TInfoObject
{
public:
    QString GetTitle() const;
    void SetTitle(const QString& value);
    QString GetContentBrief() const;
    QString GetContentPlainText() const;
    // The stored rich content; its companions follow.
    void SetContent(const QByteArray& richContent);

protected:
    ~TRichContentInfo() override = default;
    void Initialize() override;

private:
    void ContentChanged();
};
