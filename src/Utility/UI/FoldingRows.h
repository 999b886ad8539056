#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizePolicy>
#include <QWidget>

class QBoxLayout;
class QEvent;
class QWidget;

// The rows of a panel whose fields stand side by side where the panel's
// holder (the viewport of the scroll area it shows in, else its parent) is
// wide enough for every row, and each field under the one before it where
// it is not: the fields keep their order, so the reading and Tab order are
// the same in both layouts. The panel tells which it shows in its
// "columnsFolded" property.
class FoldingRows : public QObject
{
    Q_OBJECT

public:
    explicit FoldingRows(QWidget* panel);

    // The row's items make fields, each starting at one of the given item
    // indexes (the first field starts at item 0, which need not be given).
    // The row's widgets keep their names and parents.
    void AddRow(QBoxLayout* row, QList<int> fieldStarts);
    // Lays the rows out for the holder's width now.
    void Fit();
    bool IsFolded() const;
    // The width the panel's holder needs for every row side by side.
    int WidthSideBySide() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int HolderWidth() const;
    void WatchHolder();
    void FitLater();
    void SetFolded(bool folded);

    QWidget* m_panel = nullptr;
    QPointer<QWidget> m_holder;
    QList<QBoxLayout*> m_rows;
    // The rows' spacings side by side.
    QList<int> m_spacings;
    // The panel, its rows and the frames they lie in take the width they
    // get (at least their least); folded, the rows and frames grow in
    // height beyond the greatest and shrink below the least width they
    // keep side by side.
    struct Bounds
    {
        int maximumHeight = QWIDGETSIZE_MAX;
        int minimumWidth = 0;
    };
    static void ShrinkSideways(QWidget* widget);
    QHash<QWidget*, Bounds> m_sideBySide;
    // The least widths of the rows' labels side by side.
    QHash<QWidget*, int> m_labelWidths;
    bool m_folded = false;
    bool m_fitQueued = false;
};
