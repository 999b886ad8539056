#include "Application/UI/PrintPreviewDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

PrintPreviewDialog::PrintPreviewDialog(QPrinter* printer, QWidget* parent, Qt::WindowFlags flags)
    : QPrintPreviewDialog(printer, parent, flags)
{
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
