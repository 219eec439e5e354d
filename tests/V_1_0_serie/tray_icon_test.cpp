// The tray icon against the window's state: its tooltip is the one the logic composes, its
// picture follows the state, a click brings up the main window, and where the desktop has
// no tray (offscreen) it stays hidden.
#include "V_1_0_serie/tray_icon.h"

#include <gtest/gtest.h>

#include <QSystemTrayIcon>
#include <QWidget>

#include "tests/V_1_0_serie/qt_support.h"
#include "tests/support/form_fixture.h"

namespace oxr::test {
namespace {

class TrayIcon : public FormFixture {
 protected:
  TrayIcon() { qt_app(); }
};

TEST_F(TrayIcon, FollowsTheWindowsStateAndAClickBringsUpTheMainWindow) {
  TFormzyklus& f = make_form();
  QWidget main_window;
  qt::RunTrayIcon tray(f, &main_window);

  using P = TFormzyklus::TrayPicture;
  struct Case {
    const char* name;
    std::string fault;
    P picture;
  };
  const Case cases[] = {{"idle", "", P::Idle}, {"fault", "TC-Break", P::Fault}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.tray_fault = c.fault;
    ASSERT_EQ(f.tray_status().picture, c.picture);
    tray.refresh();
    EXPECT_EQ(tray.icon()->toolTip().toStdString(), f.tray_status().tooltip);
    EXPECT_EQ(tray.icon()->icon().pixmap(22).toImage(),
              qt::tray_picture(c.picture).pixmap(22).toImage());
  }

  main_window.show();
  EXPECT_EQ(tray.shown(), QSystemTrayIcon::isSystemTrayAvailable());
  main_window.showMinimized();
  emit tray.icon()->activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(main_window.isVisible());
  EXPECT_FALSE(main_window.isMinimized());
}

TEST_F(TrayIcon, EachStateHasAPictureOfItsOwn) {
  using P = TFormzyklus::TrayPicture;
  const P pictures[] = {P::Idle, P::Armed, P::Running, P::Fault};
  for (P a : pictures) {
    for (P b : pictures) {
      if (a == b) continue;
      EXPECT_NE(qt::tray_picture(a).pixmap(22).toImage(), qt::tray_picture(b).pixmap(22).toImage())
          << static_cast<int>(a) << " " << static_cast<int>(b);
    }
  }
}

}  // namespace
}  // namespace oxr::test
