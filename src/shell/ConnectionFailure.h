#pragma once

#include <functional>

class TDataCon;
class TFormData;

// What the program does when its connection fails for good (see TDataCon's failure policy):
// the status-bar clock stops, "System Connection Failed, ..." is shown, the connection is
// closed and the program ends.
namespace ConnectionFailure {

// endProgram ends the program once the message is closed; by default the application quits
// with status 1.
void install(TDataCon &con, TFormData &formData, std::function<void()> endProgram = {});

} // namespace ConnectionFailure
