#pragma once

#include "options/OptionsBaseFram.h"

#include <QList>

#include <memory>
#include <vector>

class QFrame;
class QGroupBox;
class QLineEdit;
class TDomainClass;
class TqrConnectionBase;
enum class TLabelType : int;

// Writes label names straight into a label table, without the record mapper.
class TEventTaskLabelGatewayBase
{
public:
    // Sets the name of the label row with this ID on the open data file's connection; the name is
    // passed as a parameter, never pasted into the statement.
    static void UpdateLabelName(const TDomainClass& labelClass, int id, const QString& name);
};

// Shows the eleven labels of a label table besides "None" with their colours, checks the names typed
// and renames them in one transaction.
class TEventTaskLabelOptionsController
{
public:
    static constexpr int LabelCount = 11;

    // Both lists hold LabelCount widgets, swatch n beside box n.
    TEventTaskLabelOptionsController(QList<QFrame*> swatches, QList<QLineEdit*> edits);
    virtual ~TEventTaskLabelOptionsController() = default;

    // Fills the swatches and boxes from the label table; called once, right after construction (the
    // label class is known only then).
    void Load();
    // Empty or duplicate names (letter case ignored) among the boxes that were typed in are reported
    // through the page.
    void Validate(TOptionsBaseFrame& page, const TOptionsBaseFrame::TShowPage& showPage) const;
    // True when it wrote. Every name is first set to a fresh GUID so that two labels may swap names;
    // any error rolls every change back and passes on.
    bool Save();

    int LabelID(int index) const { return ids_[size_t(index)]; }

protected:
    virtual const TDomainClass& GetLabelClass() const = 0;
    virtual int GetNoLabelID() const { return 1; }
    virtual bool IsLabelNameEditable(TLabelType labelType) const;

private:
    bool AnyTyped() const;

    QList<QFrame*> swatches_;
    QList<QLineEdit*> edits_;
    std::vector<int> ids_;
};

class TEventLabelOptionsController : public TEventTaskLabelOptionsController
{
public:
    using TEventTaskLabelOptionsController::TEventTaskLabelOptionsController;

protected:
    const TDomainClass& GetLabelClass() const override;
};

class TTaskLabelOptionsController : public TEventTaskLabelOptionsController
{
public:
    using TEventTaskLabelOptionsController::TEventTaskLabelOptionsController;

protected:
    const TDomainClass& GetLabelClass() const override;
};

// The base of the "Events" and "Tasks" pages: eleven swatches shp1 to shp11 beside the boxes edt1 to
// edt11 in a group box.
class TEventTaskLabelOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    TEventTaskLabelOptionsFrame(QWidget* owner, const QString& groupCaption);
    ~TEventTaskLabelOptionsFrame() override;

    void Validate(const TShowPage& showPage) override;
    TOptionsChangedFlags Save() override;

    QGroupBox* gbLabels;
    QList<QFrame*> shapes;
    QList<QLineEdit*> edits;

protected:
    virtual TOptionsChangedFlags ChangeFlag() const = 0;

    std::unique_ptr<TEventTaskLabelOptionsController> controller_;
};

class TEventOptionsFrame : public TEventTaskLabelOptionsFrame
{
    Q_OBJECT

public:
    explicit TEventOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;

protected:
    TOptionsChangedFlags ChangeFlag() const override { return ocfEventLabels; }
};

class TTaskOptionsFrame : public TEventTaskLabelOptionsFrame
{
    Q_OBJECT

public:
    explicit TTaskOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;

protected:
    TOptionsChangedFlags ChangeFlag() const override { return ocfTaskLabels; }
};
