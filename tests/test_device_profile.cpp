// The queue's connection and the device profile menus: protocol codes of
// device URIs, the printer address (lpd host, Bonjour host part, the path
// without an Avahi daemon), and the profiles of a real profile list file in
// a temporary root appended to real pop-ups.
#include "Localization.h"
#include "PDECommon.h"
#include "PrinterAddress.h"
#include "ProfilePlist.h"
#include "TempRoot.h"
#include "TintBonjour.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include <avahi-common/error.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "test_device_profile";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

TEST(DeviceProfile, ProtocolCodeOfDeviceURI)
{
    struct Row {
        const char *uri;
        int16_t code;
    } rows[] = {
        {"mdns://Printer._pdl-datastream._tcp.local./", 1},
        {"dnssd://Office%20Printer._ipp._tcp.local./?uuid=1", 1},
        {"lpd://192.168.1.20/queue", 0},
        {"lpd://192.168.1.20:515/queue", 0},
        {"pap://zone/printer", 2},
        {"usb://VARNO/QV-MR52?serial=1", 3},
        {"LPD://192.168.1.20/queue", -1}, // case-sensitive
        {"Dnssd://x._ipp._tcp.local.", -1},
        {"ipp://192.168.1.20/ipp/print", -1},
        {"socket://192.168.1.20:9100", -1},
        {" lpd://192.168.1.20/queue", -1}, // only at the very start
        {"lpd:/192.168.1.20", -1},
        {"", -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.uri);
        EXPECT_EQ(row.code, PDECommon::commoniGetProtocolByUrl(row.uri));
    }
    EXPECT_EQ(-1, PDECommon::commoniGetProtocolByUrl(nullptr));
}

TEST(DeviceProfile, ProtocolCodeOfTheSessionsPrinter)
{
    PMPrinterRecord usb{"Q", "usb://VARNO/QV-MR52"};
    PMPrintSessionRecord session{&usb};
    EXPECT_EQ(3, PDECommon::commoniGetProtocol(&session));

    PMPrinterRecord noURI{"Q", ""};
    PMPrintSessionRecord withoutURI{&noURI};
    EXPECT_EQ(-1, PDECommon::commoniGetProtocol(&withoutURI));
    PMPrintSessionRecord withoutPrinter;
    EXPECT_EQ(-1, PDECommon::commoniGetProtocol(&withoutPrinter));
    EXPECT_EQ(-1, PDECommon::commoniGetProtocol(nullptr));
}

TEST(DeviceProfile, BonjourHostPartSplit)
{
    struct Row {
        const char *host;
        bool ok;
        const char *name, *type, *domain;
    } rows[] = {
        {"Office%20Printer._ipp._tcp.local.", true, "Office Printer", "_ipp._tcp", "local"},
        {"QV-MR52%20(5A1B)._pdl-datastream._tcp.local", true, "QV-MR52 (5A1B)", "_pdl-datastream._tcp",
         "local"},
        {"Lab%2EPrinter._ipp._tcp.local.", true, "Lab.Printer", "_ipp._tcp", "local"},
        {"Printer._ipp._tcp.example.com.", true, "Printer", "_ipp._tcp", "example.com"},
        {"Printer._ipp._tcp", false, "", "", ""},           // no domain
        {"printer.local", false, "", "", ""},               // a plain host name
        {"My.Printer._ipp._tcp.local.", false, "", "", ""}, // a "." inside the instance name
        {"._ipp._tcp.local.", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.host);
        TintBonjourService service;
        ASSERT_EQ(row.ok, TintBonjourSplitHostPart(row.host, &service));
        if (row.ok) {
            EXPECT_EQ(row.name, service.name);
            EXPECT_EQ(row.type, service.type);
            EXPECT_EQ(row.domain, service.domain);
        }
    }
}

TEST(DeviceProfile, PrinterAddressOfLpdAndOtherQueues)
{
    struct Row {
        const char *uri;
        const char *address; // nullptr: no walk
    } rows[] = {
        {"lpd://192.168.1.20:515/queue", "192.168.1.20"},
        {"lpd://192.168.1.20/queue", "192.168.1.20"},
        {"lpd://192.168.1.20", "192.168.1.20"},
        {"lpd://printer.example.com:515/q?x=1", "printer.example.com"},
        {"lpd://user:secret@10.0.0.7:515/q", "10.0.0.7"},
        {"lpd:///queue", nullptr},
        {"lpd://-Cfoo/queue", nullptr}, // would reach the walk as an option
        {"lpd://printer%20one/queue", nullptr},
        {"lpd://[fe80::1]:515/queue", nullptr},
        {"ipp://192.168.1.20/ipp/print", nullptr},
        {"socket://192.168.1.20:9100", nullptr},
        {"usb://VARNO/QV-MR52", nullptr},
        {"pap://zone/printer", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.uri);
        std::string address = "unchanged";
        bool ok =
            tint::printerAddressForURI(row.uri, PDECommon::commoniGetProtocolByUrl(row.uri), 1.0, &address);
        EXPECT_EQ(row.address != nullptr, ok);
        EXPECT_EQ(row.address ? row.address : "unchanged", address);
    }
    std::string longHost = "lpd://" + std::string(300, 'h') + "/q";
    std::string address;
    EXPECT_FALSE(tint::printerAddressForURI(longHost, 0, 1.0, &address));
}

// No test machine runs avahi-daemon: a Bonjour queue is then not walked.
TEST(DeviceProfile, BonjourQueueWithoutAvahiDaemonIsNotWalked)
{
    if (FileExists("/run/avahi-daemon/socket") || FileExists("/var/run/avahi-daemon/socket"))
        GTEST_SKIP() << "an Avahi daemon runs on this machine";
    TintBonjourService service{"Office Printer", "_ipp._tcp", "local"};
    std::string address = "unchanged";
    int error = 0;
    EXPECT_FALSE(TintBonjourResolveIPv4(service, 1.0, &address, &error));
    EXPECT_EQ(AVAHI_ERR_NO_DAEMON, error);
    EXPECT_EQ("unchanged", address);
    EXPECT_FALSE(tint::printerAddressForURI("dnssd://Office%20Printer._ipp._tcp.local./", 1, 1.0, &address));
    EXPECT_FALSE(tint::printerAddressForURI("mdns://Office%20Printer._ipp._tcp.local./", 1, 1.0, &address));
}

// Writes a profile list with the given tables as the current user's list.
void WriteProfileList(const TempRoot &root, const ProfileTable &rgb, const ProfileTable &sim,
                      const ProfileTable &dst)
{
    PlistPtr list = BuildProfileListRoot(&rgb, &sim, &dst);
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(list.get(), &xml, &length);
    ASSERT_NE(nullptr, xml);
    ASSERT_TRUE(WriteFile(root.currentList(), std::string(xml, length)));
    std::free(xml);
}

void AddEntry(ProfileTable *table, int32_t inMenu, int32_t location, const char *file, const char *name)
{
    ProfileEntry &entry = table->entry[table->iNum++];
    entry.indexOnDevice = table->iNum;
    entry.inMenu = inMenu;
    entry.profileClass = 2;
    entry.location = location;
    std::strncpy(entry.fileName, file, sizeof entry.fileName - 1);
    std::strncpy(entry.profileName, name, sizeof entry.profileName - 1);
}

QStringList Items(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); i++)
        items << box->itemText(i);
    return items;
}

// Constructed before the widgets of the fixture.
struct ApplicationGuard {
    ApplicationGuard() { EnsureApplication(); }
};

class ProfileMenus : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Localization::setBundlePath(TINT_PLUGIN_BUNDLE);
        rgb = std::make_unique<ProfileTable>();
        sim = std::make_unique<ProfileTable>();
        dst = std::make_unique<ProfileTable>();
        std::memset(rgb.get(), 0, sizeof *rgb);
        std::memset(sim.get(), 0, sizeof *sim);
        std::memset(dst.get(), 0, sizeof *dst);
        for (QComboBox *box : {&rgbMenu, &dstMenu, &plainMenu}) {
            box->addItem("None");
            box->addItem("sRGB");
        }
        dstMenu.addItem("Glossy");
    }
    void TearDown() override { Localization::setBundlePath(""); }

    QString disk() const { return Localization::localizedString("Disk").value_or("?"); }

    ApplicationGuard application;
    TempRoot root;
    std::unique_ptr<ProfileTable> rgb, sim, dst;
    QComboBox rgbMenu, dstMenu, plainMenu;
    QLabel label;
};

TEST_F(ProfileMenus, ShownProfilesAreAppendedInListOrder)
{
    AddEntry(rgb.get(), InMenu::UserShown, 5, "user.icc", "Mine");
    AddEntry(rgb.get(), InMenu::DeviceHidden, 4, "hidden.icc", "Hidden");
    AddEntry(rgb.get(), InMenu::DeviceShown, 4, "PRF00001.ICC", "Printer");
    AddEntry(rgb.get(), InMenu::UserHidden, 5, "gone.icc", "Gone");
    AddEntry(rgb.get(), InMenu::MissingHidden, 4, "lost.icc", "Lost");
    AddEntry(rgb.get(), InMenu::MissingShown, 4, "PRF00009.ICC", "Missing");
    AddEntry(dst.get(), InMenu::UserHidden, 5, "unticked.icc", "Unticked"); // a group of unticked entries
    AddEntry(dst.get(), InMenu::DeviceHidden, 4, "off.icc", "Off");
    WriteProfileList(root, *rgb, *sim, *dst);

    PDEControlItem table[] = {
        {&rgbMenu, kPDEControlPopUp, "WQImageRGBSource", nullptr, nullptr, "", kProfileListRGBSource,
         nullptr},
        {&dstMenu, kPDEControlPopUp, "WQImageDestinationProfile", nullptr, nullptr, "",
         kProfileListDestination, nullptr},
        tint::kControlEndRecord,
    };
    EXPECT_EQ(0, PDECommon::commonAddMenuFromProfilePlist(table));
    EXPECT_EQ((QStringList{"None", "sRGB", "user.icc(Mine)", "PRF00001.ICC(Printer)" + disk(),
                           "PRF00009.ICC(Missing)" + disk()}),
              Items(&rgbMenu));
    EXPECT_EQ((QStringList{"None", "sRGB", "Glossy"}), Items(&dstMenu));
}

TEST_F(ProfileMenus, OrdinaryRecordsAreLeftAndReported)
{
    AddEntry(rgb.get(), InMenu::UserShown, 5, "user.icc", "Mine");
    WriteProfileList(root, *rgb, *sim, *dst);
    PDEControlItem table[] = {
        {&plainMenu, kPDEControlPopUp, "WQImageHalftone", nullptr, nullptr, "", kProfileListNone, nullptr},
        {&label, kPDEControlStaticText, "", "Halftone:", nullptr, "", kProfileListNone, nullptr},
        {&rgbMenu, kPDEControlPopUp, "WQImageRGBSource", nullptr, nullptr, "", kProfileListRGBSource,
         nullptr},
        tint::kControlEndRecord,
    };
    EXPECT_EQ(tint::kBadArgument, PDECommon::commonAddMenuFromProfilePlist(table));
    EXPECT_EQ((QStringList{"None", "sRGB"}), Items(&plainMenu));
    EXPECT_EQ((QStringList{"None", "sRGB", "user.icc(Mine)"}), Items(&rgbMenu));
}

TEST_F(ProfileMenus, UnreadableListTouchesNoMenu)
{
    PDEControlItem table[] = {
        {&rgbMenu, kPDEControlPopUp, "WQImageRGBSource", nullptr, nullptr, "", kProfileListRGBSource,
         nullptr},
        tint::kControlEndRecord,
    };
    // No list file at all, then one that is not a property list.
    EXPECT_NE(0, PDECommon::commonAddMenuFromProfilePlist(table));
    ASSERT_TRUE(WriteFile(root.currentList(), "not a property list"));
    EXPECT_NE(0, PDECommon::commonAddMenuFromProfilePlist(table));
    EXPECT_EQ((QStringList{"None", "sRGB"}), Items(&rgbMenu));
    EXPECT_EQ(tint::kBadArgument, PDECommon::commonAddMenuFromProfilePlist({}));
}

} // namespace
