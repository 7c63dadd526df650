#pragma once

#include "Scheduler.h"
#include "SchedulerView.h"
#include "page/CalendarFrm.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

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

// Each iteration shows a new page with its month drawn; the page goes outside the timing.
inline void MeasureFirstShows(benchmark::State& state)
{
    for (auto _ : state) {
        auto page = ShownPage();
        QImage image = ImageFor(*page);
        Paint(*page, image);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
