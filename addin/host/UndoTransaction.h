#pragma once

namespace ob::addin {

// One undoable step of the host editor, open from its creation until Commit. Every change the
// add-in makes to the page between the two is undone by one undo of the user.
class UndoTransaction {
 public:
  virtual ~UndoTransaction() = default;
  virtual void Commit() = 0;
};

}  // namespace ob::addin
