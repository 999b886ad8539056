#pragma once

#include "FocusWalk.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace TestSupport
{

// A text editor with the focus takes its editing keys. Each shown field,
// spin box, editable combo and text box of the window, and one cell
// edited in place of each shown table column, reached as the keys reach it (Tab
// into the table, then Tab on to the cell), is sent the keys that move,
// select, copy, paste and undo in a text (at its ends, so the text stays:
// Delete at the end, Backspace at the start, the paste of its own copy).
// A fault where a key changes a selection of the window's tables or what
// state() tells (the project, the page), opens a modal window, or moves
// the focus away. afterEach runs after each editor (to forget a change
// the editor made itself); swept names each editor reached, cells counts
// the tables' text cells found.
inline QStringList EditingKeysFaults(QWidget* window, const std::function<QStringList()>& state,
    const std::function<void()>& afterEach, QStringList* swept, int* cells)
{
    const auto shownViews = [window]() {
        QList<QAbstractItemView*> views;
        for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        {
            if (view->isVisible() && view->selectionModel())
                views << view;
        }
        return views;
    };
    const auto everything = [&]() {
        QStringList parts = state();
        for (QAbstractItemView* view : shownViews())
        {
            QStringList rows;
            for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
                rows << QStringLiteral("%1:%2").arg(index.row()).arg(index.column());
            rows.sort();
            parts << DescribeWidget(view) + QLatin1Char(' ') + rows.join(QLatin1Char(','));
        }
        return parts;
    };
    QList<QPointer<QWidget>> editors;
    for (QWidget* each : window->findChildren<QWidget*>())
    {
        if (!each->isVisible() || !each->isEnabled() || each->focusPolicy() == Qt::NoFocus)
            continue;
        auto* line = qobject_cast<QLineEdit*>(each);
        auto* combo = qobject_cast<QComboBox*>(each);
        auto* text = qobject_cast<QTextEdit*>(each);
        auto* plain = qobject_cast<QPlainTextEdit*>(each);
        auto* spin = qobject_cast<QAbstractSpinBox*>(each);
        if ((line && !line->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(line->parentWidget())
                && !qobject_cast<QComboBox*>(line->parentWidget()))
            || (spin && !spin->isReadOnly()) || (combo && combo->isEditable()) || (text && !text->isReadOnly())
            || (plain && !plain->isReadOnly()))
            editors << each;
    }
    QList<QPair<QAbstractItemView*, QModelIndex>> textCells;
    for (QAbstractItemView* view : shownViews())
    {
        // A list whose names are edited in fields beside it opens no editor
        // of its own.
        if (qobject_cast<QHeaderView*>(view) || view->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        const QAbstractItemModel* model = view->model();
        for (int column = 0; model && model->rowCount() > 0 && column < model->columnCount(); ++column)
        {
            const QModelIndex index = model->index(0, column);
            // A column of standing editors (opened as the walk reaches
            // them) is swept where its editor takes text.
            if ((model->flags(index) & Qt::ItemIsEditable) && index.data(Qt::EditRole).isValid())
                textCells << qMakePair(view, index);
        }
    }
    if (cells)
        *cells = textCells.size();
    QStringList faults;
    const auto sweep = [&](QWidget* editor, const QString& what) {
        // What the paste puts in is what the editor's own copy took.
        QApplication::clipboard()->clear();
        editor->setFocus(Qt::OtherFocusReason);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (focus != editor && !editor->isAncestorOf(focus)))
            return;
        const QStringList before = everything();
        if (swept)
            *swept << what;
        struct Press
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        };
        const Press presses[] = {{Qt::Key_End, Qt::NoModifier, "End"}, {Qt::Key_Delete, Qt::NoModifier, "Delete"},
            {Qt::Key_Home, Qt::NoModifier, "Home"}, {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
            {Qt::Key_Left, Qt::NoModifier, "Left"}, {Qt::Key_Right, Qt::NoModifier, "Right"},
            {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"}, {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
            {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"}, {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"}};
        for (const Press& press : presses)
        {
            QStringList boxes;
            QTimer::singleShot(0, [&boxes, window]() {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && modal != window)
                {
                    boxes << modal->windowTitle();
                    modal->close();
                }
            });
            QTest::keyClick(focus, press.key, press.modifiers);
            QCoreApplication::processEvents();
            const QStringList after = everything();
            QWidget* now = QApplication::focusWidget();
            if (after == before && boxes.isEmpty() && now == focus)
                continue;
            QStringList changed;
            for (int i = 0; i < qMax(before.size(), after.size()); ++i)
            {
                if (before.value(i) != after.value(i))
                    changed << before.value(i) + QStringLiteral(" -> ") + after.value(i);
            }
            faults << QStringLiteral("%1, %2: %3%4%5")
                          .arg(what, QLatin1String(press.name), changed.join(QStringLiteral("; ")),
                              boxes.isEmpty() ? QString() : QStringLiteral(" asked ") + boxes.join(QLatin1Char(',')),
                              now != focus ? QStringLiteral(" focus left for ")
                                      + (now ? DescribeWidget(now) : QStringLiteral("none"))
                                           : QString());
            return;
        }
    };
    for (const QPointer<QWidget>& editor : editors)
    {
        if (editor && editor->isVisible() && editor->isEnabled())
            sweep(editor, DescribeWidget(editor));
        afterEach();
    }
    for (const auto& cell : textCells)
    {
        QAbstractItemView* view = cell.first;
        if (!view->isVisible())
            continue;
        view->clearFocus();
        view->setFocus(Qt::TabFocusReason);
        for (int press = 0; press < 60 && view->currentIndex() != cell.second; ++press)
        {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || (focus != view && !view->isAncestorOf(focus)))
                break;
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QWidget* reached = QApplication::focusWidget();
        if (view->currentIndex() != cell.second || !reached || (reached != view && !view->isAncestorOf(reached)))
            continue;
        // A button or a drop-down list in a cell takes no text.
        const auto* combo = qobject_cast<QComboBox*>(reached);
        if (reached != view && !qobject_cast<QLineEdit*>(reached) && !qobject_cast<QAbstractSpinBox*>(reached)
            && !(combo && combo->isEditable()) && !qobject_cast<QTextEdit*>(reached)
            && !qobject_cast<QPlainTextEdit*>(reached))
            continue;
        sweep(reached,
            DescribeWidget(view) + QStringLiteral(" cell %1:%2").arg(cell.second.row()).arg(cell.second.column()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        afterEach();
    }
    return faults;
}

} // namespace TestSupport
