#include "common/administrator_gate.h"

bool AdministratorGate(ui::Application& app, const TQXCommon& qx, const std::string& programJa) {
  if (qx.Administrator()) return true;
  app.MessageBox(qx.Japanese() ? "「" + programJa + "」を実行する為にはAdministrator権限が必要です。\r\r"
                                     "もしわからない場合はシステム管理者にご相談下さい。"
                               : "This software require Administrator authority.\r\r"
                                 "If you cannot understand, contact your administrator.",
                 "", port::MbIcon::Error);
  app.Terminate();
  return false;
}
