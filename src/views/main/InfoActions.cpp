#include "main/InfoActions.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "contacts/Contact.h"
#include "forms/qrHotkeyUtils.h"
#include "main/InfoLinks.h"
#include "qrFormat.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "secrets/EmailAccount.h"
#include "secrets/PasswordRecords.h"

#include <QHash>
#include <QMenu>

namespace
{

QString FieldText(const TInfoObject& record, const char* column)
{
    return record.GetFieldValue(QString::fromLatin1(column)).toString();
}

QString SendEmailCaption(const QString& address)
{
    return Format(
        TKoRSStore::GetInstance()->GetSendEmailCaptionFmt(), {THotkeyUtils::EscapeHotkeyMarkers(address)});
}

QString VisitWebpageCaption(const QString& url)
{
    return Format(
        TKoRSStore::GetInstance()->GetVisitWebpageCaptionFmt(), {THotkeyUtils::EscapeHotkeyMarkers(url)});
}

// The non-empty values of the columns, in their order.
QStringList FilledValues(const TInfoObject& record, std::initializer_list<const char*> columns)
{
    QStringList values;
    for (const char* column : columns)
        if (const QString value = FieldText(record, column); !value.isEmpty())
            values.append(value);
    return values;
}

class TContactActions : public TInfoActions
{
public:
    explicit TContactActions(const TInfoObject& record)
        : TInfoActions(&record)
        , name_(FieldText(record, "C_Title"))
        , emails_(FilledValues(record, {"C_Email", "C_Email2", "C_Email3", "C_Email4"}))
        , webPages_(FilledValues(record, {"C_PersonalWebPage", "C_BusinessWebPage"}))
    {
        QR_ASSERT(&record.GetInfoClass() == &TContact::ClassType());
    }
    const TInfoClass& InfoClass() const override { return TContact::ClassType(); }
    int GetGroupCount() const override { return 2; }
    int GetActionCount(int group) const override
    {
        CheckGroup(group);
        return group == 0 ? emails_.size() : webPages_.size();
    }
    QAction* CreateAction(int group, int index, QObject* owner) const override
    {
        CheckGroup(group);
        if (group == 0)
            return new TSendEmailAction(owner, SendEmailCaption(emails_.at(index)), name_, emails_.at(index));
        return new TVisitWebpageAction(owner, VisitWebpageCaption(webPages_.at(index)), webPages_.at(index));
    }

private:
    QString name_;
    QStringList emails_;
    QStringList webPages_;
};

// One web page in one column, read when asked.
class TWebPageActions : public TInfoActions
{
public:
    TWebPageActions(const TInfoObject& record, const TInfoClass& infoClass, const char* column)
        : TInfoActions(&record)
        , infoClass_(infoClass)
        , column_(column)
    {
        QR_ASSERT(&record.GetInfoClass() == &infoClass);
    }
    const TInfoClass& InfoClass() const override { return infoClass_; }
    int GetGroupCount() const override { return 1; }
    int GetActionCount(int group) const override
    {
        CheckGroup(group);
        return FieldText(Record(), column_).isEmpty() ? 0 : 1;
    }
    QAction* CreateAction(int group, int index, QObject* owner) const override
    {
        QR_ASSERT(index < GetActionCount(group));
        const QString url = FieldText(Record(), column_);
        return new TVisitWebpageAction(owner, VisitWebpageCaption(url), url);
    }

private:
    const TInfoClass& infoClass_;
    const char* column_;
};

class TEmailAccountActions : public TInfoActions
{
public:
    explicit TEmailAccountActions(const TInfoObject& record)
        : TInfoActions(&record)
    {
        QR_ASSERT(&record.GetInfoClass() == &TEmailAccount::ClassType());
    }
    const TInfoClass& InfoClass() const override { return TEmailAccount::ClassType(); }
    int GetGroupCount() const override { return 2; }
    int GetActionCount(int group) const override { return Value(group).isEmpty() ? 0 : 1; }
    QAction* CreateAction(int group, int index, QObject* owner) const override
    {
        QR_ASSERT(index < GetActionCount(group));
        const QString value = Value(group);
        if (group == 0)
            return new TSendEmailAction(owner, SendEmailCaption(value), QString(), value);
        return new TVisitWebpageAction(owner, VisitWebpageCaption(value), value);
    }

private:
    QString Value(int group) const
    {
        CheckGroup(group);
        return FieldText(Record(), group == 0 ? "C_EmailAddress" : "C_WebmailURL");
    }
};

QHash<QString, TInfoActionsFactory>& InfoActionsRegistry()
{
    static QHash<QString, TInfoActionsFactory> factories;
    return factories;
}

} // namespace

TVisitWebpageAction::TVisitWebpageAction(QObject* owner, const QString& caption, const QString& url)
    : QAction(owner)
    , url_(url)
{
    QR_ASSERT(owner != nullptr);
    setText(caption.isEmpty() ? url : caption);
    connect(this, &QAction::triggered, this, [this] { TInfoLinks::VisitWebPage(url_); });
}

TSendEmailAction::TSendEmailAction(
    QObject* owner, const QString& caption, const QString& name, const QString& address)
    : QAction(owner)
    , name_(name)
    , address_(address)
{
    QR_ASSERT(owner != nullptr);
    setText(caption.isEmpty() ? address : caption);
    connect(this, &QAction::triggered, this, [this] { TInfoLinks::SendEmail(address_); });
}

QString TInfoActions::GetGroupCaption(int group) const
{
    CheckGroup(group);
    return {};
}

void TInfoActions::CheckGroup(int group) const
{
    QR_ASSERT(group >= 0 && group < GetGroupCount());
}

void RegisterInfoActionsClass(const TInfoClass& infoClass, TInfoActionsFactory factory)
{
    InfoActionsRegistry().insert(infoClass.ClassName(), std::move(factory));
}

std::unique_ptr<TInfoActions> CreateInfoActions(const TInfoObject& record)
{
    const TInfoActionsFactory factory = InfoActionsRegistry().value(record.GetInfoClass().ClassName());
    return factory ? factory(record) : nullptr;
}

void RegisterInfoActionsClasses()
{
    RegisterInfoActionsClass(TContact::ClassType(),
        [](const TInfoObject& record) { return std::make_unique<TContactActions>(record); });
    const auto registerWebPage = [](const TInfoClass& infoClass, const char* column) {
        RegisterInfoActionsClass(infoClass, [&infoClass, column](const TInfoObject& record) {
            return std::make_unique<TWebPageActions>(record, infoClass, column);
        });
    };
    registerWebPage(TPassword::ClassType(), "C_Location");
    registerWebPage(TSoftRegCode::ClassType(), "C_SoftwareURL");
    RegisterInfoActionsClass(TEmailAccount::ClassType(),
        [](const TInfoObject& record) { return std::make_unique<TEmailAccountActions>(record); });
    registerWebPage(TFavoriteURL::ClassType(), "C_URL");
}

void TInfoActionsBuilder::BuildActions(const TInfoObject* record, QMenu& menu, QAction* separator)
{
    const QList<QAction*> items = menu.actions();
    const qsizetype start = items.indexOf(separator);
    QR_ASSERT(start >= 0);
    for (qsizetype i = items.size() - 1; i > start; --i) {
        menu.removeAction(items[i]);
        // A group's submenu takes its own item with it.
        if (QMenu* submenu = items[i]->menu())
            delete submenu;
        else
            delete items[i];
    }
    if (record == nullptr || !record->HasRow())
        return;
    const std::unique_ptr<TInfoActions> actions = CreateInfoActions(*record);
    if (!actions)
        return;
    for (int group = 0; group < actions->GetGroupCount(); ++group) {
        QMenu* target = &menu;
        const QString caption = actions->GetGroupCaption(group);
        if (!caption.isEmpty() && actions->GetActionCount(group) > 0)
            target = menu.addMenu(caption);
        for (int index = 0; index < actions->GetActionCount(group); ++index) {
            // The action is the menu item; it lives until the next opening rebuilds the menu.
            target->addAction(actions->CreateAction(group, index, target));
        }
    }
}
