#include "VenueEditorFixture.h"
#include "../widgets/WidgetTestSupport.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/AbstractRoomObjectView.h"
#include "Venue/UI/RoomObjectGroupItem.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RotateableRoomObjectItem.h"
#include "Venue/UI/VenueItemType.h"
#include "Venue/UI/VenueView.h"

#include <QGraphicsItem>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The handles of the venue page's items, for every kind of element the
// venue makes and for groups of them, in the top and the profile view: a
// venue placed and shown makes none, and an item makes its own when first
// selected alone and shows them then.
class TestVenueHandles : public QObject
{
    Q_OBJECT

private:
    TestSupport::ToolkitFixture m_toolkit;
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;
    QTemporaryDir m_folder;

    // The item's children that are no element's items: its handles and
    // markers.
    static QList<QGraphicsItem*> Handles(const QGraphicsItem& item)
    {
        QList<QGraphicsItem*> handles;
        for (QGraphicsItem* child : item.childItems())
            if (!AbstractRoomObjectItem::Of(child))
                handles << child;
        return handles;
    }

    static int VisibleHandles(const QGraphicsItem& item, int type)
    {
        int visible = 0;
        for (const QGraphicsItem* handle : Handles(item))
            visible += handle->type() == type && handle->isVisible() ? 1 : 0;
        return visible;
    }

    static QString Name(const AbstractRoomObjectItem& item)
    {
        const RoomObject* element = item.GetRoomObject();
        return QStringLiteral("%1 (item type %2)").arg(element ? element->GetName() : QString()).arg(item.type());
    }

    // One element of each kind the venue makes, tried for every value of
    // the kinds' enumeration; groups come from joining: one of copies of
    // all the others, and one holding a group.
    QList<RoomObject*> OneOfEachKind()
    {
        VenueManager* venue = m_fixture->Venue();
        QList<RoomObject*> made;
        bool groups = false;
        for (int type = 0; type <= kelvon::Venue::LegacyObstacleCuboid; ++type)
        {
            RoomObject* element = venue->CreateRoomObject(kelvon::Venue::RoomObjectType(type));
            if (!element)
                continue;
            if (element->GetObjectType() == kelvon::Venue::Group)
            {
                // Made to read itself, it is in no list of the venue.
                delete element;
                groups = true;
                continue;
            }
            made << element;
        }
        if (!groups || made.size() < 2)
            return made;
        const auto copy = [venue](const RoomObject* element) { return venue->CreateRoomObject(element, -1); };
        QList<RoomObject*> copies;
        for (const RoomObject* element : qAsConst(made))
            copies << copy(element);
        made << venue->CreateRoomObjectGroup(copies);
        RoomObjectGroup* inner = venue->CreateRoomObjectGroup({copy(made.first()), copy(made.at(1))});
        made << venue->CreateRoomObjectGroup({inner, copy(made.first())});
        return made;
    }

    std::unique_ptr<VenueView> Page()
    {
        auto page = std::make_unique<VenueView>(&m_fixture->project.application, nullptr);
        page->SetupUi();
        page->resize(1400, 900);
        page->Reset();
        page->show();
        return page;
    }

    static QList<AbstractRoomObjectView*> Views(const VenueView& page)
    {
        return {page.findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoom")),
            page.findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoomProfile"))};
    }

    static bool IsProfile(const AbstractRoomObjectView& view)
    {
        return view.objectName() == QStringLiteral("gvRoomProfile");
    }

    static bool ViewsHold(const VenueView& page, const QList<RoomObject*>& elements)
    {
        if (page.ViewsResetPending())
            return false;
        for (const AbstractRoomObjectView* view : Views(page))
            for (const RoomObject* element : elements)
                if (!view->GetRoomObjectItem(*element))
                    return false;
        return true;
    }

    // The element items of both views with handles, as text for a failure.
    static QStringList ItemsWithHandles(const VenueView& page, const QSet<const AbstractRoomObjectItem*>& allowed)
    {
        QStringList found;
        for (const AbstractRoomObjectView* view : Views(page))
            for (QGraphicsItem* candidate : view->GetRoomObjectScene()->items())
                if (const AbstractRoomObjectItem* item = AbstractRoomObjectItem::Of(candidate))
                    if (!allowed.contains(item) && !Handles(*item).isEmpty())
                        found << QStringLiteral("%1 in %2").arg(Name(*item), view->objectName());
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        qRegisterMetaType<QList<RoomObject*>>();
        TestSupport::KeepSettingsIn(m_folder, QStringLiteral("tst_venuehandles"));
    }

    void init()
    {
        QSettings().clear();
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
    }

    void cleanup() { m_fixture.reset(); }

    // Placed and shown, no item has handles; each element selected alone
    // has its item in each view make its handles and show them, and no
    // other item's are made.
    void anItemMakesItsHandlesWhenFirstSelectedAlone()
    {
        const QList<RoomObject*> elements = OneOfEachKind();
        QVERIFY2(elements.size() >= 3, "the venue makes no groups or too few kinds");
        const qint64 made = AbstractRoomObjectItem::SubItemsMade();
        std::unique_ptr<VenueView> page = Page();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QTRY_VERIFY(ViewsHold(*page, elements));
        QCoreApplication::processEvents();
        QCOMPARE(AbstractRoomObjectItem::SubItemsMade(), made);
        QSet<const AbstractRoomObjectItem*> selectedAlone;
        QStringList found = ItemsWithHandles(*page, selectedAlone);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
        for (RoomObject* element : elements)
        {
            const qint64 before = AbstractRoomObjectItem::SubItemsMade();
            page->OnVenueObjectListRoomObjectSelectionChanged({element});
            // One item in each view.
            QCOMPARE(AbstractRoomObjectItem::SubItemsMade(), before + 2);
            for (const AbstractRoomObjectView* view : Views(*page))
            {
                AbstractRoomObjectItem* item = view->GetRoomObjectItem(*element);
                QVERIFY(item);
                QVERIFY2(item->isSelected(), qPrintable(Name(*item)));
                QVERIFY2(item->HasSubItems(), qPrintable(Name(*item)));
                selectedAlone.insert(item);
                // A group is not resized in the profile view: its item
                // shows no handles there.
                if (IsProfile(*view) && element->GetObjectType() == kelvon::Venue::Group)
                    continue;
                const int visible =
                    VisibleHandles(*item, VenueItemType::Resize) + VisibleHandles(*item, VenueItemType::Rotation);
                QVERIFY2(visible > 0, qPrintable(Name(*item) + QStringLiteral(" in ") + view->objectName()));
            }
            found = ItemsWithHandles(*page, selectedAlone);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
        }
        // Selected again, an item makes none anew.
        const qint64 before = AbstractRoomObjectItem::SubItemsMade();
        page->OnVenueObjectListRoomObjectSelectionChanged({elements.first()});
        QCOMPARE(AbstractRoomObjectItem::SubItemsMade(), before);
    }

    // The multiselection's item shows its frame handles and its rotation
    // handle in the top view, its members none; a group holding a group
    // shows its rotation handle only.
    void theGroupsShowTheirHandlesAsTheyAre()
    {
        const QList<RoomObject*> elements = OneOfEachKind();
        QVERIFY(elements.size() >= 3);
        RoomObject* nesting = elements.last();
        QCOMPARE(nesting->GetObjectType(), kelvon::Venue::Group);
        std::unique_ptr<VenueView> page = Page();
        QTRY_VERIFY(ViewsHold(*page, elements));
        AbstractRoomObjectView* top = Views(*page).first();
        QVERIFY(top);

        page->OnVenueObjectListRoomObjectSelectionChanged({nesting});
        AbstractRoomObjectItem* item = top->GetRoomObjectItem(*nesting);
        QVERIFY(item);
        QCOMPARE(VisibleHandles(*item, VenueItemType::Resize), 0);
        QCOMPARE(VisibleHandles(*item, VenueItemType::Rotation), 1);

        // The first two, none a group; the first with its handles made
        // as it was selected alone.
        const QList<RoomObject*> members = elements.mid(0, 2);
        page->OnVenueObjectListRoomObjectSelectionChanged({members.first()});
        QVERIFY(top->GetRoomObjectItem(*members.first())->HasSubItems());
        const qint64 shown = RoomObjectGroupItem::MemberGeometriesShown();
        const qint64 lock = RotateableRoomObjectItem::LockStateElementsVisited();
        page->OnMultiSelection(members);
        // Its handles, made as it is first selected alone, take the frame
        // and the rotation's lock its members gave it as they came in: no
        // further walk over them (thousands on a Select all).
        QVERIFY(RoomObjectGroupItem::MemberGeometriesShown() - shown <= 2 * members.size());
        QVERIFY(RotateableRoomObjectItem::LockStateElementsVisited() - lock <= members.size() + 1);
        RoomObject* multiselection = m_fixture->Venue()->GetMultiselectionGroupObject();
        QCOMPARE(multiselection->GetChildRoomObjects().size(), members.size());
        item = top->GetRoomObjectItem(*multiselection);
        QVERIFY(item);
        QVERIFY(item->isSelected());
        QCOMPARE(VisibleHandles(*item, VenueItemType::Resize), 8);
        QCOMPARE(VisibleHandles(*item, VenueItemType::Rotation), 1);
        for (QGraphicsItem* child : item->childItems())
            if (const AbstractRoomObjectItem* member = AbstractRoomObjectItem::Of(child))
                for (const QGraphicsItem* handle : Handles(*member))
                    QVERIFY2(!handle->isVisible(), qPrintable(Name(*member)));
    }
};

QTEST_MAIN(TestVenueHandles)
#include "tst_venuehandles.moc"
