Satellite: HERON-3
MaxPhase: 70000
Mode: Off (65535-1)
Mode: LONGMODENAMEXYZ (-5-99999) U: 1e308 D: -inf R F
Mode:
Mode: B (1

Satellite: petrel-1
MaxPhase: 0
Mode: X (0-0)
