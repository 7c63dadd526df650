#pragma once

#include "KoDBFileBase.h"
#include "Scheduler.h"
#include "SchedulerView.h"
#include "page/CalendarFrm.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

// The calendar page as the benchmarks measure it: shown at a fixed size in its month view, painted into
// an image of its active view's size.
inline std::unique_ptr<TCalendarForm> ShownPage()
{
    auto page = std::make_unique<TCalendarForm>();
    page->resize(1280, 860);
    page->show();
    page->SetViewKind(cvkMonth);
    QApplication::processEvents();
    return page;
}

inline void Paint(TCalendarForm& page, QImage& image)
{
    SchedulerView* view = page.schdlrMain->ActiveView();
    view->Invalidate();
    QPainter painter(&image);
    view->render(&painter);
}

inline QImage ImageFor(const TCalendarForm& page)
{
    return QImage(page.schdlrMain->ActiveView()->size(), QImage::Format_ARGB32_Premultiplied);
}

// The data file at path opened anew: none of its pages in the engine's cache, as after a start.
inline void OpenAnew(const QString& path)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    if (file.IsOpen())
        file.Close(false);
    file.Open(path, QString());
}

// Each iteration shows a new page with its month drawn on the data file at path; the page goes outside the
// timing. Every show starts where the first one after the program's start does: the file just opened, none
// of its pages in the engine's cache, and a heap that holds none of the memory earlier pages freed, so that
// the show takes its memory from the system. A show that found the memory a page of its size had freed
// took a third of the time of one that had to take it, and which of the two a repetition measured was
// decided by the benchmarks run between them (a start gives the memory back at its end).
inline void MeasureFirstShows(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        state.PauseTiming();
        OpenAnew(path);
        malloc_trim(0);
        state.ResumeTiming();
        auto page = ShownPage();
        QImage image = ImageFor(*page);
        Paint(*page, image);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
