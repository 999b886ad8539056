#include "Application/UI/PrintPreviewDialog.h"

#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace
{
// Watches a dialog and each dialog it opens, once polished (Qt makes them
// as they are asked for): their page settings and job options walk as
// they read.
class PageSetupInReadingOrder : public QObject
{
public:
    static void Install(QWidget* dialog)
    {
        dialog->installEventFilter(new PageSetupInReadingOrder(dialog));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ChildPolished)
            return false;
        auto* child = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child());
        if (!child || child->property("pageSetupInReadingOrder").toBool())
            return false;
        child->setProperty("pageSetupInReadingOrder", true);
        Install(child);
        for (QWidget* setup : child->findChildren<QWidget*>())
        {
            if (!setup->inherits("QPageSetupWidget"))
                continue;
            auto* unit = setup->findChild<QWidget*>(QStringLiteral("unitCombo"));
            auto* size = setup->findChild<QWidget*>(QStringLiteral("pageSizeCombo"));
            if (!unit || !size)
                continue;
            // After the stop before the paper size: Qt takes the order
            // only from a control that takes the focus.
            QWidget* before = size->previousInFocusChain();
            while (before != size && before != unit && !(before->focusPolicy() & Qt::TabFocus))
                before = before->previousInFocusChain();
            if (before != size && before != unit)
                QWidget::setTabOrder(before, unit);
        }
        // The printer properties' job options: Qt makes their tab after the
        // dialog's buttons, so its fields came after OK and Cancel, and the
        // banner at the end before the one at the start. They follow the
        // tab bar, as the other tabs' fields do.
        for (QWidget* job : child->findChildren<QWidget*>())
        {
            auto* tabs = job->inherits("QCupsJobWidget") ? job->parentWidget() : nullptr;
            while (tabs && !qobject_cast<QTabWidget*>(tabs))
                tabs = tabs->parentWidget();
            if (!tabs)
                continue;
            QWidget* previous = static_cast<QTabWidget*>(tabs)->tabBar();
            for (const char* name : {"jobHoldComboBox", "jobHoldTimeEdit", "jobBillingLineEdit", "jobPrioritySpinBox",
                     "startBannerPageCombo", "endBannerPageCombo"})
            {
                if (auto* field = job->findChild<QWidget*>(QLatin1String(name)))
                {
                    QWidget::setTabOrder(previous, field);
                    previous = field;
                }
            }
        }
        return false;
    }

private:
    using QObject::QObject;
};
} // namespace

TrevaloPrintDialog::TrevaloPrintDialog(QPrinter* printer, QWidget* parent)
    : QPrintDialog(printer, parent)
{
    PageSetupInReadingOrder::Install(this);
}

TrevaloPrintDialog::~TrevaloPrintDialog() = default;

PrintPreviewDialog::PrintPreviewDialog(QPrinter* printer, QWidget* parent, Qt::WindowFlags flags)
    : QPrintPreviewDialog(printer, parent, flags)
{
    // Its page setup and its print dialog.
    PageSetupInReadingOrder::Install(this);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Macintosh")))
    {
        // The dialog owns its style, which lives as long as the dialog uses it.
        style->setParent(this);
        setStyle(style);
    }
    // The preview is one stop, its view of the pages: the preview itself,
    // which holds the view and starts with the focus, took it too and showed
    // nothing of it.
    if (auto* preview = findChild<QPrintPreviewWidget*>())
    {
        if (auto* pages = preview->findChild<QGraphicsView*>())
            preview->setFocusProxy(pages);
    }
    // Qt's tool bar takes no focus: its buttons are reached by Tab too.
    for (QToolBar* bar : findChildren<QToolBar*>())
    {
        for (QToolButton* button : bar->findChildren<QToolButton*>())
        {
            if (button->defaultAction())
                button->setFocusPolicy(Qt::TabFocus);
        }
    }
    for (QComboBox* box : findChildren<QComboBox*>())
    {
        if (box->isEditable())
        {
            m_zoom = box;
            box->installEventFilter(this);
        }
    }
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

bool PrintPreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The box hands its focus-out to its field, whose end of editing Qt
    // takes as a typed zoom: unedited, the zoom (a fit among them) stays.
    if (watched == m_zoom && event->type() == QEvent::FocusOut && m_zoom->lineEdit()
        && !m_zoom->lineEdit()->isModified())
    {
        const QSignalBlocker quiet(m_zoom->lineEdit());
        static_cast<QObject*>(m_zoom)->event(event);
        return true;
    }
    return QPrintPreviewDialog::eventFilter(watched, event);
}
