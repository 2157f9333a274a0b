// The administrator gate of the settings tool and the cleanup wizard, on the
// memory ports: an account without administrator rights is told in the
// system's language, with the program's name, and the program ends.
#include <gtest/gtest.h>

#include "common/administrator_gate.h"
#include "platform/memory/memory_dialogs.h"
#include "platform/memory/memory_library.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_system.h"

namespace {

constexpr const char* kNt = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

TEST(AdministratorGate, WithoutRightsTellsTheUserAndEndsTheProgram) {
  struct Case {
    uint32_t locale;
    bool administrator;
    const char* program;
    const char* message;  // nullptr: the gate lets the program go on
  };
  const Case cases[] = {
      {1041, false, "トルヴァネ",
       "「トルヴァネ」を実行する為にはAdministrator権限が必要です。\r\rもしわからない場合はシステム管理者にご相談下さい。"},
      {1041, false, "パヴレル",
       "「パヴレル」を実行する為にはAdministrator権限が必要です。\r\rもしわからない場合はシステム管理者にご相談下さい。"},
      {1033, false, "トルヴァネ",
       "This software require Administrator authority.\r\rIf you cannot understand, contact your administrator."},
      {1041, true, "トルヴァネ", nullptr},
      {1033, true, "パヴレル", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + (c.administrator ? " as administrator" : " without rights") + ", locale " +
                 std::to_string(c.locale));
    port::MemoryRegistry registry;
    port::MemorySystem system;
    port::MemoryLibrary library;
    port::MemoryDialogs dialogs;
    port::Ports ports{.registry = &registry, .system = &system, .library = &library, .dialogs = &dialogs};
    system.SetLocale(c.locale);
    port::KeyHandle k = registry.Create(port::Root::HKLM, kNt);
    registry.Set(k, "ProductId", port::RegValue::Text("55274-640"));
    registry.Close(k);
    if (!c.administrator) registry.DenyWrite(port::Root::HKLM, kNt);
    ui::Application app(ports);
    TQXCommon qx(ports);
    qx.ReadSystemInfo();

    EXPECT_EQ(AdministratorGate(app, qx, c.program), c.message == nullptr);
    EXPECT_EQ(app.IsTerminated(), c.message != nullptr);
    if (c.message == nullptr) {
      EXPECT_TRUE(dialogs.Calls().empty());
      continue;
    }
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, c.message);
    EXPECT_EQ(dialogs.Calls()[0].caption, "");
    EXPECT_EQ(dialogs.Calls()[0].icon, port::MbIcon::Error);
    EXPECT_EQ(dialogs.Calls()[0].buttons, port::MbButtons::OK);
  }
}

}  // namespace
