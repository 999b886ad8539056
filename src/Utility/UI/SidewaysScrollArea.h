#pragma once

#include "Utility/UI/PageScrollArea.h"

// A holder of a wide part of a panel (a table and the controls over its
// columns) that shows the part whole where the panel has the room and
// scrolls it sideways by a bar of its own where it has not, so the rest of
// the panel fits the panel's width. It is as high as the part (and its bar).
class SidewaysScrollArea : public PageScrollArea
{
    Q_OBJECT

public:
    // Puts a holder where the part lies in its parent's layout and the part
    // into it; the part keeps its name, its parent window and its place in
    // the Tab order.
    static SidewaysScrollArea* Hold(QWidget* part);

    // This holder shows no bar of its own and scrolls with the leader's
    // (and the leader with it, where the focus moves into this one).
    void Follow(SidewaysScrollArea* leader);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit SidewaysScrollArea(QWidget* parent);
    bool IsNarrower() const;
    bool m_follows = false;
    // The part's height and, where the holder is narrower than the part,
    // its bar's.
    int HeightWanted() const;
};
