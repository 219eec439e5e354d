// While cycles are armed the operator can change nothing but stop them: START locks the
// editor, the file and table commands, the port menu and the help and about entries, and
// leaving the run mode gives them back.
#include <gtest/gtest.h>

#include "tests/support/form_fixture.h"

namespace oxr::test {
namespace {

// No setup of its own: the test builds and creates its window itself.
class RunLock : public FormFixture {};

TEST_F(RunLock, ArmingLocksEveryCommandButStopAndLeavingGivesThemBack) {
  TFormzyklus& f = make_form();
  f.FormCreate();
  f.control_mode = 4;  // zone 2 usable, so leaving the run gives it back too
  // The mode is applied before locking, so the zone 2 fields are enabled beforehand and their
  // return after leaving the run can be checked.
  f.apply_control_mode();
  // Controls that must all be disabled while armed and enabled again afterwards. They cover the
  // editor fields, spin buttons, unit and preheating buttons, toolbar, file and port menus, help
  // entry and table cells.
  const std::vector<Control*> locked = {&f.But_start,
                                        &f.But_takeover,
                                        &f.But_save,
                                        &f.But_open,
                                        &f.But_new,
                                        &f.Button1,
                                        &f.Edit_comment,
                                        &f.RadioBut_prea_off,
                                        &f.RadioBut_prea_on,
                                        &f.MEtarget1,
                                        &f.MEtarget2,
                                        &f.MEhyst1,
                                        &f.MEhyst2,
                                        &f.CheckBox_endlos,
                                        &f.MEcycled,
                                        &f.MEstartz,
                                        &f.MEdatum,
                                        &f.RadioBut_C,
                                        &f.RadioBut_F,
                                        &f.ToolButton_new,
                                        &f.ToolButton3,
                                        &f.ToolButton4,
                                        &f.ToolButton13,
                                        &f.Neu1,
                                        &f.ffnen1,
                                        &f.Speichern1,
                                        &f.Beenden1,
                                        &f.Com12,
                                        &f.Com22,
                                        &f.Com32,
                                        &f.Com42,
                                        &f.Info1,
                                        &f.MaskEdit11,
                                        &f.MaskEdit31,
                                        &f.MaskEdit51,
                                        &f.SpeButdateup,
                                        &f.SpeButset1up,
                                        &f.SpeButhyst2down};
  // Arming must set start_active to 1 and leave STOP as the only enabled command among these.
  f.lock_for_run();
  EXPECT_EQ(f.start_active, 1);
  EXPECT_TRUE(f.But_stop.enabled());
  for (const Control* c : locked) EXPECT_FALSE(c->enabled()) << c->name();

  // Leaving the run mode must reverse the lock exactly: start_active back to 0, STOP disabled and
  // every listed control enabled again.
  f.leave_run_mode();
  EXPECT_EQ(f.start_active, 0);
  EXPECT_FALSE(f.But_stop.enabled());
  for (const Control* c : locked) EXPECT_TRUE(c->enabled()) << c->name();
}

}  // namespace
}  // namespace oxr::test
