#pragma once

// The named pictures of the user interface. Each accessor loads its file from the
// "resources" folder beside the program on first use and returns the same object on every
// later call, shared by every control that shows it. A missing or unreadable file gives
// nullptr and is tried again at the next call.

#include "widgets/Picture.h"

namespace Pictures {

Picture* Frage2();              // "Frage2.png": question mark (help)
Picture* Kalender();            // "Kalender.png": calendar
Picture* Schueler();            // "Schueler.png": students
Picture* Quintara();            // "Quintara.png": the program's logo
Picture* Bemerk();              // "Bemerk.png": note
Picture* muendl();              // "muendl.png": oral exams
Picture* printMini();           // "printMini.png": small printer
Picture* ArrowButtonR();        // "ArrowButtonR.tiff": right arrow
Picture* ArrowButtonL();        // "ArrowButtonL.tiff": left arrow
Picture* DataIn();              // "DataIn.png": save
Picture* DataDelete();          // "DataDelete.png": delete (large)
Picture* ArrowButtonRR();       // "ArrowButtonRR.png": double right arrow
Picture* ArrowButtonLL();       // "ArrowButtonLL.png": double left arrow
Picture* PfeilLi();             // "PfeilLi.png": left arrow
Picture* ArrowButtonLmin();     // "ArrowButtonLmin.png": small left arrow
Picture* ArrowButtonRmin();     // "ArrowButtonRmin.png": small right arrow
Picture* ArrowButtonOmin();     // "ArrowButtonOmin.png": small arrow
Picture* txtin();               // "txtin.png": text import
Picture* Shared1();             // "Shared.png": preview choice
Picture* Irot();                // "Irot.png": red letter i
Picture* rosa();                // "rosa.png": pink mark
Picture* rose();                // "rose.png": rose mark
Picture* gelb();                // "gelb.png": yellow mark
Picture* gruen();               // "gruen.png": green mark
Picture* Screen1();             // "Screen.png": screen (preview)
Picture* Print();               // "print.png": printer
Picture* ausgang1();            // "ausgang1.png": marker of the chosen row
Picture* ausgangW();            // "ausgangW.png": marker of a row not chosen
Picture* InfominiRot();         // "InfominiRot.png": small red information sign
Picture* loesch();              // "loesch.png": clear
Picture* txtout();              // "txtout.png": text export
Picture* plus2mini();           // "plus2mini.png": small plus sign
Picture* minus2mini();          // "minus2mini.png": small minus sign
Picture* InfominiRot2();        // "InfominiRot2.png": small red information sign
Picture* txtoutPref();          // "txtoutPref.png": store settings
Picture* Alertmini();           // "Alertmini.png": small warning sign
Picture* close();               // "close.png": close (cross)
Picture* Exit1();               // "Exit.png": exit
Picture* DataDel();             // "DataDel.png": delete (small)
Picture* ButtonQuadr();         // "ButtonQuadr.png": empty square
Picture* ButtonQuadrChecked();  // "ButtonQuadrChecked.png": ticked square
Picture* round2();              // "round2.png": radio button off
Picture* round1();              // "round1.png": radio button on

// Forgets every loaded picture, so that each loads again at its next call. Only while no
// control shows one.
void reset();

}  // namespace Pictures
