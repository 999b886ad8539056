#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizePolicy>
#include <QWidget>

class QBoxLayout;
class QEvent;
class QLabel;
class QLayoutItem;
class QLayout;
class QSpacerItem;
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
    // A part the panel narrows while its rows are folded rather than lay
    // under each other: the widget gets that fixed width (0: as narrow as
    // its content lets it be), the spacer that width. The widget's least
    // width side by side counts for the width the panel needs.
    void NarrowWhenFolded(QWidget* widget, int width);
    void NarrowWhenFolded(QSpacerItem* spacer, int width);
    // Lays the rows out for the holder's width now.
    void Fit();
    // Fits the rows and lays the panel out now, rather than in the turns
    // its layouts' requests take, so that its size hint is the one of its
    // rows as they lie at its width (a division of the panel's holder is
    // made from it); a scroll area holding it fits it to that hint.
    void LayOutNow();
    bool IsFolded() const;
    // The width the panel's holder needs for every row side by side.
    int WidthSideBySide() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int HolderWidth() const;
    // The layouts of the widget and those within it, the innermost first.
    static void Activate(QWidget* widget);
    // The width a layout (a row, a field) or an item of it asks for with
    // the fields side by side.
    int WidthSideBySide(const QLayout* layout, int spacing) const;
    int WidthSideBySide(QLayoutItem* item) const;
    void WatchHolder();
    void FitLater();
    void SetFolded(bool folded);
    // Folded, a gap after the labels that lead each field (and one before
    // them) makes every field's first control, and every label's text,
    // start at one left edge.
    void AlignFoldedFields();
    // Side by side, the fields' labels line them up, not the gaps.
    void CloseGaps();
    // Where the row's fields start, from the panel's left edge.
    int RowLeft(const QBoxLayout* row) const;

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
    // Keeps how the label is side by side.
    void Remember(QLabel* label);
    void FoldLabel(QLabel* label, bool folded);
    static void EndField(QSpacerItem* end, QBoxLayout* field, bool folded);
    // A plain frame or widget that only holds others.
    static bool IsHolder(const QWidget* widget);
    void Narrow(QWidget* widget, bool folded);
    void Narrow(QSpacerItem* spacer, bool folded);
    QHash<QWidget*, Bounds> m_sideBySide;
    // The rows' labels side by side: their least and greatest widths, their
    // alignment, size policy and indent.
    struct LabelSideBySide
    {
        int minimumWidth = 0;
        int maximumWidth = QWIDGETSIZE_MAX;
        Qt::Alignment alignment;
        QSizePolicy policy;
        int indent = -1;
    };
    QHash<QLabel*, LabelSideBySide> m_labels;
    struct Narrowed
    {
        int minimumWidth = 0;
        int maximumWidth = QWIDGETSIZE_MAX;
        int folded = 0;
    };
    QHash<QWidget*, Narrowed> m_narrowed;
    // The gaps after the last label of each folded field that line the
    // fields up, and the layouts they lie in.
    QHash<QWidget*, QSpacerItem*> m_gaps;
    // Before the first label of each folded field, lining up the labels.
    QHash<QWidget*, QSpacerItem*> m_fronts;
    QHash<QSpacerItem*, QLayout*> m_gapLayouts;
    // The ends of the fields, and the fields' layouts.
    QHash<QSpacerItem*, QBoxLayout*> m_fieldEnds;
    struct NarrowedSpacer
    {
        QSize sideBySide;
        QSizePolicy policy;
        int folded = 0;
        QLayout* owner = nullptr;
    };
    QHash<QSpacerItem*, NarrowedSpacer> m_narrowedSpacers;
    bool m_folded = false;
    bool m_fitQueued = false;
};
