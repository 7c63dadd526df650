#pragma once

#include "qrMultiLang.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The texts of one component in the loaded language file: the key named by the component's objectName
// in the section of its window, frame or data module class, and that key followed by ".Hint", ".Items"
// or ".Bands". "{CrLf}" reads as a line break; a list is one value with a line break between its lines.
class TqrComponentTexts
{
public:
    TqrComponentTexts(QString section, QString name);

    QString Value() const;
    QString Hint() const;
    QStringList Lines() const;
    QStringList ItemLines() const;
    QStringList BandLines() const;

private:
    QString SubValue(const QString& suffix) const;

    QString section_;
    QString name_;
};

// Translates a component of a kind the built-in rules do not know (grid columns, navigation-bar panels,
// the attachments control, ...); returns true when it handled the component, which ends the rules for it.
using TqrTranslationRule = std::function<bool(QObject* component, const TqrComponentTexts& texts)>;

// The translation walk over Qt widgets, registered with the language manager (TqrMultiLang) when made.
// Every component of a window is found by its objectName in the section named by the window's class
// (so every window, frame and data module class declares Q_OBJECT). Per component, the first rule that
// fits applies; an empty value changes nothing:
// - QAction: value -> text; when it has a status tip, the hint value -> status tip and tool tip;
// - QMenu: value -> title;
// - QTableWidget: value lines -> column headers; item lines -> the cells row by row;
// - QListWidget: item lines -> the items;
// - QTreeWidget: value lines -> the nodes' first-column texts, in pre-order;
// - QComboBox: value lines -> the items, keeping the selected index and sending no change signals;
// - a frame (a widget translated as a frame root): its own walk (TqrMultiLang::TranslateFrame);
// - any other widget not bound to an action, whose class name holds none of "Edit", "Memo" and "Combo":
//   value -> its non-empty text (label, button, group-box title, tab caption of a tab page); then for
//   every other widget with a tool tip, the hint value -> tool tip.
// The walk goes down the parent tree; it does not enter separate windows, embedded windows or data modules.
class TqrFormTranslator final : public IqrComponentTranslator
{
public:
    // The single instance, made and registered with the language manager on first use when asked;
    // the program makes it once before it loads the language.
    static TqrFormTranslator* GetInstance(bool createIfMissing = true);

    TqrFormTranslator();
    ~TqrFormTranslator() override;
    TqrFormTranslator(const TqrFormTranslator&) = delete;
    TqrFormTranslator& operator=(const TqrFormTranslator&) = delete;

    // Rules of other component kits, tried before the built-in ones in the order added.
    void AddRule(TqrTranslationRule rule);

    // With a language file loaded: the system menu font, then the file's face and size unless the file
    // asks for the system font. Without one, the font stays as it is.
    static void ApplyLanguageFont(QFont& font);

    void TranslateComponent(QObject* root, bool notify) override;
    // Every window and dialog of the application (menus, tool tips and other popups excluded).
    QList<QObject*> Forms() const override;

private:
    void TranslateChildren(QObject* parent, const QString& section, bool notify);
    void TranslateOne(QObject* component, const QString& section);

    std::vector<TqrTranslationRule> rules_;
};
