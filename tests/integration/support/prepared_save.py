#!/usr/bin/env python3
"""prepared_save.py: prints the store of a player thirteen levels in, with
coins, the policy accepted and a nearly full reward bar: the screenshot
scripts start from it."""
import json

savable = lambda t, **f: {"$type": t + ", Lanecode", **f}
state = [savable("CurrencySavable", Value=1240), savable("LevelIndexSavable", Value=12),
         savable("CollectionSavable", Dictionary={}), savable("PolicyAcceptedSavable", Value=True),
         savable("RewardProgressSavable", Value=70), savable("LastUnlockedCollectibleSavable", Value="")]
print(json.dumps({"format": 1, "entries": {"DefaultGameState": {"type": "string", "value": json.dumps(state, indent=2)}}},
                 indent=2))
