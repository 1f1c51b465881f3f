# Checks a run of keys typed ahead: every one of TYPED presses of n either
# ended a turn (the autosave's turn counter, at byte 95, less the first
# turn) or was taken by a screen that waits for a key (the journal's lines).
# Run in the shots folder with -DSAVE=... -DJOURNAL=... -DTYPED=N.
file(READ ${SAVE} hex OFFSET 95 LIMIT 4 HEX)
# The counter is little-endian: turn the four bytes round.
string(SUBSTRING ${hex} 0 2 b0)
string(SUBSTRING ${hex} 2 2 b1)
string(SUBSTRING ${hex} 4 2 b2)
string(SUBSTRING ${hex} 6 2 b3)
math(EXPR turn "0x${b3}${b2}${b1}${b0}")
math(EXPR ended "${turn} - 1")
set(taken 0)
if(EXISTS ${JOURNAL})
  file(STRINGS ${JOURNAL} lines REGEX "took a key$")
  list(LENGTH lines taken)
endif()
math(EXPR sum "${ended} + ${taken}")
message(STATUS "${TYPED} presses of n: ${ended} ends of turn, ${taken} keys taken by screens")
if(NOT sum EQUAL TYPED)
  message(FATAL_ERROR "${ended} ends of turn and ${taken} keys taken make ${sum}, not ${TYPED}")
endif()
