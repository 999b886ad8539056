#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QWidget>

class ApplicationExtended_Interface;
class ElidedLabel;
class Menu;
class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;

// A side panel or page section: a 36-pixel header with a title and a row
// of tool and menu buttons on the right, a line, and a scroll area with
// the content. A hideable panel folds its content away with the arrow in
// its header and tells its owner the size it had open.
class DockWidget : public QWidget
{
    Q_OBJECT

public:
    enum StyleType : int
    {
        Dock = 0,
        View = 1,
        DockThin = 2
    };

    DockWidget(ApplicationExtended_Interface* app, QWidget* parent, StyleType styleType, bool contentHideable,
        Qt::ScrollBarPolicy verticalPolicy, Qt::ScrollBarPolicy horizontalPolicy);

    void SetTitle(const QString& title);
    void SetContent(QWidget* content);
    void SetContentHideable(bool hideable);
    void AddAction(QAction* action, bool retainSizeWhenHidden);
    void AddItem(QWidget* item);
    void AddMenu(const QString& title, const QIcon& dayIcon, const QIcon& nightIcon, const QList<QAction*>& actions);
    void AddMenu(const QIcon& dayIcon, const QIcon& nightIcon, Menu* menu);
    void SetItemVisible(QWidget* item, bool visible);
    // An index outside the added items is ignored.
    void SetItemVisible(int index, bool visible);
    void SetCollapsed(bool collapse);
    bool IsCollapsed() const;
    void SaveGeometry();
    QScrollArea* GetScrollArea() const;
    QLabel* GetArrowLabel() const;

    // May shrink to its header.
    QSize minimumSizeHint() const override;

    // The separator of a header row by style type.
    static QFrame* CreateSeparator(StyleType styleType);
    // The parts both panel kinds share: the line under the header, the
    // scroll area, and the frame that stacks header, line and scroll area.
    static QFrame* CreateHeaderLine(QWidget* parent, const QString& styleClass);
    static QScrollArea* CreateScrollArea(QWidget* parent, const QString& styleClass, Qt::ScrollBarPolicy verticalPolicy,
        Qt::ScrollBarPolicy horizontalPolicy);
    static void LayOutFrame(QWidget* panel, QFrame* outerFrame, QWidget* header, QFrame* line, QScrollArea* scrollArea);

signals:
    // size is the open size: the one just stored when collapsing, the one
    // of the last collapse or SaveGeometry when expanding.
    void CollapsedChanged(bool collapsed, QSize size);

public slots:
    void OnHeaderActionChanged();
    void OnDayModeChanged(bool dayMode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateArrow(bool open);
    void AddHeaderPair(QWidget* separator, QWidget* item);

    ApplicationExtended_Interface* m_app = nullptr;
    QFrame* m_outerFrame = nullptr;
    QFrame* m_line = nullptr;
    bool m_contentHideable = false;
    QLabel* m_arrowLabel = nullptr;
    QWidget* m_header = nullptr;
    QHBoxLayout* m_headerLayout = nullptr;
    QWidget* m_content = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    ElidedLabel* m_titleLabel = nullptr;
    StyleType m_styleType = Dock;
    bool m_collapsed = false;
    QSize m_openSize;
    int m_itemCount = 0;
};
