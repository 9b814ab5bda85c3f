# The program's user-facing texts, each written once. cmake/texts.cmake makes
# from them the header the program reads (the title, the description and the
# keys, which --help prints and the manual page is made from), the page's key
# table, the desktop entry, the metainfo and the Debian package's
# description; the suite compares the Windows README.txt and the README's key
# table with them.

# The window's title, to the byte (UTF-8 here; the program has it in ISO
# 8859-1 too).
set(stencil_title "Tópicos em Computação Gráfica - Teste com STENCIL Buffer.")

# The class that docks and taskbars group the window by (X11's WM_CLASS, the
# desktop entry's StartupWMClass).
set(stencil_window_class "Stencil-demo")

# The program's name in menus, and what it is in one line (no article, no
# full stop, as a package's synopsis).
set(stencil_name "Stencil buffer demo")
set(stencil_summary "demonstration of masking with the stencil buffer")

# What it does, in lines of at most 72 characters (and no semicolons, which
# would split them).
set(stencil_description
  "An interactive demonstration of masking with the stencil buffer. A fixed"
  "mask of 25 cells is written into the stencil buffer whenever the window"
  "gets a size. Every frame then draws two lit cubes where the stencil is 0"
  "and a green diamond, which the arrow keys move, where it is 1. The two"
  "lights are placed through the matrix the diamond left and move with it.")

# The keys, in the order they are listed: stencil_key(WHEN NAME CODE BUTTON
# EFFECT). WHEN is `always` or `explore` (with --explore only); NAME is the
# key as the texts name it; CODE the character the explorer reads for it
# (empty for the keys the ordinary handlers take); BUTTON the label of the
# page's button that presses it.
stencil_key(always "arrow keys" "" "" "move the diamond, a fifth of a cell per key")
stencil_key(always "Escape" "" "" "end the program")
stencil_key(explore "s" "s" "Stencil buffer"
  "the stencil buffer instead of the colours, 1 white and 0 black (press again to go back)")
stencil_key(explore "d" "d" "Depth buffer"
  "the depth buffer in greys, nearer lighter, black where nothing was drawn (press again to go back)")
stencil_key(explore "1" "1" "Cube pass" "the cube pass alone")
stencil_key(explore "2" "2" "Square pass" "the square pass alone")
stencil_key(explore "0" "0" "Both" "both passes, the ordinary frame, and the end of stepping")
stencil_key(explore "." "." "Next step"
  "the frame up to its next step, of five, with that step's lines of code (past the fifth, the whole frame again)")
stencil_key(explore "," "," "Previous step"
  "the frame up to its previous step (from the whole frame, its fifth)")
stencil_key(explore "t" "t" "No stencil test"
  "the passes without the stencil test (press again for it)")
stencil_key(explore "m" "m" "Mask over frame"
  "the mask's open cells outlined over any view (press again to hide them)")
stencil_key(explore "Space" " " "Pause" "pause or resume the spin")
stencil_key(explore "n" "n" "Spin step" "one frame's spin step while paused")
stencil_key(explore "l" "l" "Lights" "mark where the two lights stand, numbered 0 and 1")
stencil_key(explore "p" "p" "Lights as intended"
  "place the lights as intended, not on the diamond (press again for the program's own)")
stencil_key(explore "c" "c" "Cube pass test"
  "the cube pass's stencil comparison, to the next of GL's eight (the program's: GL_NOTEQUAL)")
stencil_key(explore "v" "v" "Square pass test"
  "the square pass's stencil comparison, to the next of GL's eight (the program's: GL_EQUAL)")
stencil_key(explore "f" "f" "Cube pass reference"
  "the cube pass's stencil reference, to the next of 0 to 3 (the program's: 1)")
stencil_key(explore "g" "g" "Cube pass mask"
  "the cube pass's stencil mask, to the next of 0, 1, 2, 3 and 255 (the program's: 1)")
stencil_key(explore "b" "b" "Square pass reference"
  "the square pass's stencil reference, to the next of 0 to 3 (the program's: 1)")
stencil_key(explore "h" "h" "Square pass mask"
  "the square pass's stencil mask, to the next of 0, 1, 2, 3 and 255 (the program's: 1)")
stencil_key(explore "o" "o" "Mask operation"
  "the operation the mask pass writes its cells with, to the next of GL's six (the program's: GL_REPLACE)")
stencil_key(explore "i" "i" "Mask reference"
  "the reference the mask pass writes, to the next of 0 to 3 (the program's: 1)")
stencil_key(explore "w" "w" "Mask write mask"
  "the mask pass's write mask while it draws its cells, to the next of 255, 1, 2, 3 and 0 (the program's: 255)")
stencil_key(explore "x" "x" "Mask passes"
  "how often the mask pass draws its cells, 1 to 3 (the program's: once)")
stencil_key(explore "e" "e" "Clear stencil every frame"
  "clear the stencil buffer with every frame, clicks flip nothing (press again for the mask)")
stencil_key(explore "click or drag" "" "" "flip the stencil buffer's cells under the pointer")
stencil_key(explore "r" "r" "Restore mask"
  "write the program's mask again, with the program's own mask pass, comparisons, references and masks, and no clearing")
stencil_key(explore "q" "q" "Predict"
  "predict where a pass will draw in the state shown: mark squares, then reveal (press again to leave it)")
stencil_key(explore "]" "]" "Next exercise" "predict the next of the ten built-in exercises, easy to hard")
stencil_key(explore "[" "[" "Previous exercise" "predict the previous built-in exercise")
stencil_key(explore "arrows (predicting)" "" "" "move the square cursor, not the diamond")
stencil_key(explore "Space (predicting)" "" "" "mark or unmark the cursor's square, not pause")
stencil_key(explore "click (predicting)" "" "" "mark or unmark the squares under the pointer, not flip them")
stencil_key(explore "Enter (predicting)" "" "" "reveal the pass and whether each square was right")
