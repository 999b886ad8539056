#include "Utility/UI/ViewTitle.h"

#include "Utility/UI/UiUtilities.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

namespace
{
constexpr int PageMargin = 11;
constexpr int TitleSpacing = 4;
// Points: the heading reads the same on every printer resolution.
constexpr int PrintedTitleSize = 16;
constexpr int PrintedDescriptionSize = 10;
} // namespace

ViewTitle::ViewTitle(const QString& title, const QString& description, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_description(new QLabel(description, this))
{
    m_title->setObjectName(QStringLiteral("viewTitle"));
    m_title->setProperty("customStyle", QStringLiteral("labelKelvonTitle"));
    m_description->setObjectName(QStringLiteral("viewDescription"));
    m_description->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    m_description->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(TitleSpacing);
    layout->addWidget(m_title);
    layout->addWidget(m_description);
}

QString ViewTitle::GetTitle() const
{
    return m_title->text();
}

QString ViewTitle::GetDescription() const
{
    return m_description->text();
}

QVBoxLayout* ViewTitle::SetUpPage(QWidget* page, const QString& title, const QString& description)
{
    // A plain widget draws a sheet's background only when asked to; else
    // the page shows the window's page stack through, on which the
    // description's grey does not read.
    page->setAttribute(Qt::WA_StyledBackground);
    // Restyled at once: a page built at its first show has been polished
    // with the window's stack, and would keep the stack's ground until the
    // next switch of the look.
    UiUtilities::SetCustomStyleSheet(page, UiUtilities::ViewStyleClass());
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    layout->setSpacing(PageMargin);
    layout->addWidget(new ViewTitle(title, description, page));
    return layout;
}

void ViewTitle::PrintHeading(QPrinter* printer, const QString& title, const QString& description)
{
    if (!printer)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    const QRect page = painter.viewport();
    QFont titleFont = painter.font();
    titleFont.setPointSize(PrintedTitleSize);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    QRect used;
    painter.drawText(page, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title, &used);
    QFont descriptionFont = painter.font();
    descriptionFont.setPointSize(PrintedDescriptionSize);
    descriptionFont.setBold(false);
    painter.setFont(descriptionFont);
    painter.drawText(page.adjusted(0, used.height() + used.height() / 2, 0, 0),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description);
    painter.end();
}
