#pragma once
// The login road's part of the screen table: registers the start-up scene, the title screen and
// the login flow with the table of screen creators, and installs the hand-over of the account
// store (tq::AccountScreens): a chosen login opens the login flow, a club whose server is gone
// opens the account picker.
namespace tq {

void installLoginScreens();

}  // namespace tq
