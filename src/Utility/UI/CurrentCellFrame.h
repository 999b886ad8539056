#pragma once

#include <QMetaObject>
#include <QWidget>

class QAbstractItemView;

// The focus frame of a view's current cell, drawn above the widgets that
// cover the view's cells (labels shown as cells, persistent editors that
// leave the focus with the view): the view draws that frame beneath them,
// where nobody sees it. It shows while the view itself has the focus and a
// widget covers the current cell, so a view without the focus, or one
// whose current cell shows its own frame, looks as it did; a view without
// rows shows it round its whole area while it has the focus. A child of the
// view's viewport, deleted with it.
class CurrentCellFrame : public QWidget
{
    Q_OBJECT

public:
    // With currentOnKeyFocus, the view makes its first cell current while
    // it holds the focus without a current cell (taken by Tab, a shortcut,
    // or given by its page), as Qt does only in a view whose current cell
    // was never set: a table that is built afresh keeps showing where the
    // keys are.
    explicit CurrentCellFrame(QAbstractItemView* view, bool currentOnKeyFocus = false);

    // Follows the view's selection model; the view calls it again when it
    // gets another one (a new model).
    void FollowSelection();
    // Frames the current cell whether or not a widget covers it.
    void SetOverEveryCell(bool over);
    // Frames the current cell's whole row, for a list whose rows are its
    // items and whose keys move from row to row.
    void SetRoundTheRow(bool row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows the frame over the current cell, or hides it.
    void Place();
    // Once, after the view has laid out what just changed (rows, spans,
    // cell widgets).
    void PlaceLater();

    QAbstractItemView* m_view = nullptr;
    // The viewport the frame lies in, kept: the view's events still reach
    // the filter while the view is destroyed, when it can no longer be
    // asked for its viewport.
    QWidget* m_viewport = nullptr;
    bool m_currentOnKeyFocus = false;
    bool m_placePending = false;
    bool m_overEveryCell = false;
    bool m_roundTheRow = false;
    QMetaObject::Connection m_currentConnection;
    QMetaObject::Connection m_modelConnections[4];
};
