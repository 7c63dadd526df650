#pragma once

#include <QString>

class QTextEdit;

// What the find and replace windows look for.
struct TqrTextSearch {
    QString Text;
    bool MatchCase = false;
    bool WholeWord = false;
    bool Backwards = false;
};

// Finding and replacing text in a rich-text editor.
class TqrRichEditSearch
{
public:
    // Selects the next occurrence after the selection (before it, backwards), going round the content once.
    // False, with the selection unchanged, when the text does not occur or is empty.
    static bool FindNext(QTextEdit& edit, const TqrTextSearch& search);
    // Replaces the selection when it is an occurrence, then finds the next one. False when none is left.
    static bool Replace(QTextEdit& edit, const TqrTextSearch& search, const QString& replacement);
    // Replaces every occurrence in one undo step; the number replaced.
    static int ReplaceAll(QTextEdit& edit, const TqrTextSearch& search, const QString& replacement);
    // True when the selection is exactly an occurrence.
    static bool SelectionMatches(const QTextEdit& edit, const TqrTextSearch& search);
};
