#pragma once

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

// The panel above the Today page's lists on the program's first run: a welcome, the choice of the
// interface scheme (applied to every window at once) and, while the file holds no holiday, the way to
// import the predefined holidays. Closing it is for good: the first run is over.
class TTodayWelcomePanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int SchemeCount = 8;

    explicit TTodayWelcomePanel(QWidget* parent = nullptr);

    // The welcome caption and the scheme names in the current language.
    void LanguageChanged();
    // Ticks the scheme the settings hold.
    void SyncScheme();
    // Hides the holiday row when the file holds a holiday already.
    void UpdateHolidayRow();
    void Close();

    QLabel* lblWelcome;
    QToolButton* btnClose;
    QLabel* lblChooseScheme;
    QList<QRadioButton*> rbSchemes;
    QWidget* pnlHolidays;
    QLabel* lblImportHolidays;
    QPushButton* btnImportHolidays;

signals:
    void ImportHolidaysClicked();

private:
    void SchemeChosen(int scheme);
};
