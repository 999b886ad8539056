#include "Utility/UI/PageScrollArea.h"

#include "Utility/UI/UiUtilities.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPointer>

PageScrollArea::PageScrollArea(QWidget* parent) : QScrollArea(parent)
{
    m_focusChanges =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

PageScrollArea::~PageScrollArea()
{
    // The focus moves while the area's children go, when it is a scroll
    // area no more: it hears none of that.
    disconnect(m_focusChanges);
    disconnect(m_currentCell);
}

bool PageScrollArea::focusNextPrevChild(bool next)
{
    // As the scroll area's own, without its way into sight: the focus
    // change brings the control that took it into sight (OnFocusChanged),
    // in this area or another one Tab went on to.
    return QWidget::focusNextPrevChild(next);
}

void PageScrollArea::OnFocusChanged(QWidget* now)
{
    disconnect(m_currentCell);
    if (!now || !widget() || !widget()->isAncestorOf(now))
        return;
    // The innermost area that holds the control brings it into sight in
    // every area round it, itself first.
    for (QWidget* w = now->parentWidget(); w && w != this; w = w->parentWidget())
    {
        if (qobject_cast<PageScrollArea*>(w))
            return;
    }
    auto* view = qobject_cast<QAbstractItemView*>(now);
    if (view && view->selectionModel())
    {
        const QPointer<QAbstractItemView> table = view;
        m_currentCell = connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [table]() {
            if (table && table->hasFocus())
                UiUtilities::BringIntoSightAround(table);
        });
    }
    // A click takes the focus where the pointer is: the page does not move
    // under it.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    UiUtilities::BringIntoSightAround(now);
}
