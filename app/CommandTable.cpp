/*
 * Keeps one list of id ranges and finds a command's targets by filtering and sorting it for each
 * question. Run offers the command to the handlers in that order until one returns true, while
 * Update stops at the first entry that settles the state. Run does not consult Update, so a
 * handler that must not act while disabled has to check for itself.
 */
#include "app/CommandTable.h"

#include <algorithm>

namespace ob {

void CommandTable::Add(int first, int last, int route, Handler handler, Updater updater) {
  entries_.push_back(Entry{first, last, route, std::move(handler), std::move(updater), next_++});
}

void CommandTable::Add(int id, int route, std::function<void()> handler, std::function<void(CommandState&)> updater) {
  Handler run;
  // Both stay empty when nothing was passed: a wrapper around nothing would make Run and Handles
  // count this entry as a handler.
  if (handler) run = [h = std::move(handler)](int) { h(); return true; };
  Updater update;
  if (updater) update = [u = std::move(updater)](int, CommandState& s) { u(s); return true; };
  Add(id, id, route, std::move(run), std::move(update));
}

void CommandTable::RemoveRoute(int route) {
  std::erase_if(entries_, [route](const Entry& e) { return e.route == route; });
}

std::vector<const CommandTable::Entry*> CommandTable::Route(int id) const {
  std::vector<const Entry*> list;
  for (const Entry& e : entries_)
    if (id >= e.first && id <= e.last) list.push_back(&e);
  // Lower routes come first, and within a route the earlier Add wins. The pointers hold only until
  // entries_ changes.
  std::stable_sort(list.begin(), list.end(), [](const Entry* a, const Entry* b) {
    return a->route != b->route ? a->route < b->route : a->order < b->order;
  });
  return list;
}

bool CommandTable::Run(int id) const {
  // A handler may change the table (a run ends and its targets leave): copy what is needed first.
  std::vector<Handler> handlers;
  for (const Entry* e : Route(id))
    if (e->handler) handlers.push_back(e->handler);
  for (const Handler& h : handlers)
    if (h(id)) return true;
  return false;
}

CommandState CommandTable::Update(int id) const {
  CommandState state;
  for (const Entry* e : Route(id)) {
    if (e->updater) {
      if (e->updater(id, state)) return state;
      continue;  // the target says the command is not its own
    }
    if (e->handler) return state;  // handled without an update handler: enabled
  }
  state.enabled = false;
  return state;
}

bool CommandTable::Handles(int id) const {
  for (const Entry* e : Route(id))
    if (e->handler) return true;
  return false;
}

}  // namespace ob
