/*
 * Registers several handlers for the same command ids and checks which one runs, whose update
 * state counts, and what happens when a handler declines or its route is removed.
 */
#include "app/CommandTable.h"

#include <gtest/gtest.h>

#include <string>

namespace ob {
namespace {

TEST(CommandTable, RoutesToTheFirstTargetThatTakesTheCommand) {
  CommandTable table;
  std::string log;
  table.Add(57643, kRouteFrame, [&] { log += "frame;"; });
  // Added after the frame's handler yet run before it: the route decides the order, not the order
  // of the Add calls.
  table.Add(57643, kRouteUndo, [&] { log += "undo;"; }, [](CommandState& s) { s.enabled = false; });
  // A range handler that declines ids it has no entry for.
  table.Add(65500, 65509, kRouteRecentFiles, [&](int id) { log += "mru" + std::to_string(id) + ";"; return id < 65502; },
            [](int id, CommandState& s) { s.text = "entry " + std::to_string(id); return id < 65502; });
  table.Add(65501, kRouteApp, [&] { log += "app;"; });

  EXPECT_TRUE(table.Run(57643));
  EXPECT_TRUE(table.Run(65501));
  // The range handler does run, as "mru65505;" in the log shows, but returns false, so the command
  // counts as not taken.
  EXPECT_FALSE(table.Run(65505));
  EXPECT_EQ(log, "undo;mru65501;mru65505;");
  EXPECT_FALSE(table.Update(57643).enabled) << "the first target's update handler decides";
  EXPECT_EQ(table.Update(65500).text, "entry 65500");
  EXPECT_FALSE(table.Update(65505).enabled) << "nobody takes it";
  EXPECT_FALSE(table.Update(1).enabled);

  table.RemoveRoute(kRouteUndo);
  EXPECT_TRUE(table.Run(57643));
  EXPECT_EQ(log.substr(log.size() - 6), "frame;");
}

}  // namespace
}  // namespace ob
