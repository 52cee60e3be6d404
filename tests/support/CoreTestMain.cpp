// Entry of the core test programs: a QCoreApplication for the event loop
// (sockets, timers) and nothing that needs a display.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("Vesnor");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
