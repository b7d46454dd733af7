#pragma once

namespace game {

// Which tray bottle takes the head tape, and when no room is left to wait for one. The tray
// and the level solver both decide through it, so the solver plays by the game's own rules.
//
// A bottle takes tapes once it has landed in its cell and while that cell is still reserved
// for it: a full bottle gives up the reservation as it squeezes and leaves. Of those of the
// tape's colour, the one needing the fewest tapes takes it; among equals, the first in the
// tray's order, the order of the reservations' slots.
class TyingRule {
 public:
  // A tray bottle as the rule sees it.
  struct Candidate {
    bool landed = false;     // its cell is occupied
    bool reserved = false;   // its cell is still reserved for it
    bool tapeColor = false;  // it has the head tape's colour
    int leftCapacity = 0;
    int trayOrder = 0;  // its reservation's place in the tray's order
  };

  // The tray's bottles may be offered in any order. True when this one is, so far, the one
  // that takes the tape.
  bool Offer(const Candidate& c) {
    if (!c.landed || !c.reserved || !c.tapeColor) return false;
    if (_picked && (c.leftCapacity > _leftCapacity ||
                    (c.leftCapacity == _leftCapacity && c.trayOrder >= _trayOrder)))
      return false;
    _picked = true;
    _leftCapacity = c.leftCapacity;
    _trayOrder = c.trayOrder;
    return true;
  }
  bool Picked() const { return _picked; }

  // With no bottle to take the head tape, the level is lost once every usable cell is both
  // reserved and occupied: no bottle can be tapped, none is flying in, none is about to leave.
  static bool OutOfRoom(int usableCells, int reservedCells, int occupiedCells) {
    return reservedCells >= usableCells && occupiedCells >= usableCells;
  }

 private:
  bool _picked = false;
  int _leftCapacity = 0;
  int _trayOrder = 0;
};

}  // namespace game
